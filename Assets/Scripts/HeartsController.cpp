#include "HeartsController.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "DateTimeBinary.h"
#include "KeyValueStore.h"
#include "Services.h"

HeartsController::HeartsController() : _heartNumber(ReadSavedHearts()) {}

int HeartsController::ReadSavedHearts() {
  const auto stored = platform::StoredInt(LASTSAVEDHEARTS);
  if (!stored) {
    platform::Store().SetInt(LASTSAVEDHEARTS, MAXHEARTSNUMBER);
    return MAXHEARTSNUMBER;
  }
  const int hearts = std::clamp(*stored, 0, MAXHEARTSNUMBER);
  if (hearts != *stored) {
    platform::Log("Saved hearts " + std::to_string(*stored) + " is outside 0 to 5; reading " +
                  std::to_string(hearts));
  }
  return hearts;
}

void HeartsController::AddHearts(int heartNumber) {
  SetHearts(_heartNumber + heartNumber);
}

void HeartsController::RemoveHeart() {
  SetHearts(_heartNumber - 1);
}

void HeartsController::SetHearts(int heartNumber) {
  _heartNumber = std::clamp(heartNumber, 0, MAXHEARTSNUMBER);
  platform::Store().SetInt(LASTSAVEDHEARTS, _heartNumber);
  SavedHeartsChanged.Raise(_heartNumber);
}

void HeartsController::ProcessHeartRegeneration(float deltaTime) {
  if (_currentRegenerationTime < MINUTESECONDS) {
    _currentRegenerationTime += deltaTime;
    return;
  }
  _currentRegenerationTime = 0.0f;
  ++_savedMinutes;
  if (_savedMinutes >= FULLREGENERATIONTIME) {
    AddHearts(1);
    _savedMinutes = 0;
    SetSavedMinutes();
  }
  SavedMinutesChanged.Raise(_savedMinutes);
}

int HeartsController::CountHeartsFromQuit() {
  // The saved instant first: when none is stored it is the current one, and a clock read after
  // it must not come out earlier.
  const LocalDateTime saved = GetDateTime();
  const LocalDateTime now = LocalDateTime::Now();
  double elapsed = now.MinutesSince(saved);
  if (elapsed < 0.0) {
    platform::Log("Saved date time is later than now; counting no time away");
    elapsed = 0.0;
  }
  // Bounded so that even millennia away truncate to a valid count.
  const double minutes = std::min(elapsed + GetSavedMinutesFromQuit(),
                                  static_cast<double>(std::numeric_limits<std::int32_t>::max()));
  const int total = static_cast<int>(minutes);
  const int earned = total / FULLREGENERATIONTIME;
  // Hearts that fill up stop the hour where it was.
  _savedMinutes = earned >= MAXHEARTSNUMBER - _heartNumber ? 0 : total % FULLREGENERATIONTIME;
  SetSavedMinutes();
  SetDateTime(now);
  SavedMinutesChanged.Raise(_savedMinutes);
  return earned;
}

void HeartsController::SetSavedMinutes() {
  platform::Store().SetInt(LASTSAVEDMINUTES, _savedMinutes);
}

void HeartsController::SavedMinutesToZero() {
  _savedMinutes = 0;
  SetSavedMinutes();
  SavedMinutesChanged.Raise(_savedMinutes);
}

LocalDateTime HeartsController::GetDateTime() {
  if (platform::Store().HasKey(LASTSAVEDDATETIME)) {
    const auto text = platform::Store().GetString(LASTSAVEDDATETIME);
    if (text) {
      if (const auto saved = DateTimeBinary::FromText(*text, platform::Clock())) return *saved;
    }
    platform::Log("Saved date time \"" + text.value_or("") +
                  "\" is not a date-time; storing the current time");
  }
  const LocalDateTime now = LocalDateTime::Now();
  SetDateTime(now);
  return now;
}

void HeartsController::SetDateTime(LocalDateTime value) {
  platform::Store().SetString(LASTSAVEDDATETIME, DateTimeBinary::ToText(value, platform::Clock()));
}

int HeartsController::GetSavedMinutesFromQuit() const {
  const auto stored = platform::StoredInt(LASTSAVEDMINUTES);
  if (!stored) return 0;
  const int minutes = std::clamp(*stored, 0, FULLREGENERATIONTIME - 1);
  if (minutes != *stored) {
    platform::Log("Saved date minutes " + std::to_string(*stored) +
                  " is outside 0 to 59; reading " + std::to_string(minutes));
  }
  return minutes;
}
