#include "HeartsController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Assets.h"
#include "DateTimeBinary.h"
#include "KeyValueStore.h"
#include "Services.h"
#include "StoreBatch.h"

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
  SetHearts(_heartNumber + std::min(heartNumber, MAXHEARTSNUMBER));
}

void HeartsController::RemoveHeart() {
  SetHearts(_heartNumber - 1);
}

// A full count keeps no minutes and no seconds: the hour starts again when a heart goes.
void HeartsController::SetHearts(int heartNumber) {
  _heartNumber = std::clamp(heartNumber, 0, MAXHEARTSNUMBER);
  if (IsHeartMaximum()) {
    _savedMinutes = 0;
    _currentRegenerationTime = 0.0f;
  }
  {
    platform::StoreBatch batch(platform::Store());
    platform::Store().SetInt(LASTSAVEDHEARTS, _heartNumber);
    StoreClock(CountedUntil(NowUtcTicks()));
  }
  SavedHeartsChanged.Raise(_heartNumber);
}

int HeartsController::SecondsToNextHeart() const {
  if (IsHeartMaximum()) return 0;
  const float left = static_cast<float>(FULLREGENERATIONTIME - _savedMinutes) * MINUTESECONDS -
                     _currentRegenerationTime;
  // Rounded down as a countdown shows it: a whole hour left reads 59:59.
  return std::max(static_cast<int>(std::ceil(left)) - 1, 0);
}

void HeartsController::ProcessHeartRegeneration(float deltaTime) {
  if (_currentRegenerationTime < MINUTESECONDS) {
    _currentRegenerationTime += deltaTime;
    return;
  }
  _currentRegenerationTime = 0.0f;
  ++_savedMinutes;
  if (_savedMinutes >= FULLREGENERATIONTIME) {
    // The heart, the hour begun again and the instant, stored together.
    _savedMinutes = 0;
    AddHearts(1);
  }
  SavedMinutesChanged.Raise(_savedMinutes);
}

int HeartsController::CountHeartsFromQuit() {
  platform::StoreBatch batch(platform::Store());
  // The saved instant first: when none is stored it is the current one, and a clock read after
  // it must not come out earlier.
  const std::int64_t saved = SavedUtcTicks();
  bool clamped = false;
  const std::int64_t now = NowUtcTicks(&clamped);
  if (clamped) {
    platform::Log("The clock reads beyond the years 0001 to 9999; counting up to " +
                  platform::FormatIsoDateTime(now) + " UTC");
  }
  std::int64_t away = now - saved;
  if (away < 0) {
    platform::Log("Saved date time is later than now; counting no time away");
    away = 0;
  }
  const std::int64_t total = away / platform::TICKSPERMINUTE + GetSavedMinutesFromQuit();
  const std::int64_t earned = total / FULLREGENERATIONTIME;
  // Hearts that fill up stop the hour where it was.
  if (earned >= MAXHEARTSNUMBER - _heartNumber) {
    _savedMinutes = 0;
    _currentRegenerationTime = 0.0f;
  } else {
    _savedMinutes = static_cast<int>(total % FULLREGENERATIONTIME);
    _currentRegenerationTime = SecondsNotAbove(away % platform::TICKSPERMINUTE);
  }
  StoreClock(CountedUntil(now));
  SavedMinutesChanged.Raise(_savedMinutes);
  return static_cast<int>(std::min<std::int64_t>(earned, MAXHEARTSNUMBER));
}

void HeartsController::SaveClock() {
  platform::StoreBatch batch(platform::Store());
  StoreClock(CountedUntil(NowUtcTicks()));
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
  const std::int64_t utcTicks = SavedUtcTicks();
  return LocalDateTime(utcTicks + platform::Clock().UtcOffsetTicksAtUtc(utcTicks));
}

std::int64_t HeartsController::NowUtcTicks(bool* clamped) {
  const std::int64_t reading = platform::Clock().UtcNowTicks();
  const std::int64_t now = std::clamp<std::int64_t>(reading, 0, LocalDateTime::MAXTICKS);
  if (clamped != nullptr) *clamped = now != reading;
  return now;
}

std::int64_t HeartsController::SavedUtcTicks() {
  if (platform::Store().HasKey(LASTSAVEDDATETIME)) {
    const auto text = platform::Store().GetString(LASTSAVEDDATETIME);
    const auto binary = text ? DateTimeBinary::ParseText(*text) : std::nullopt;
    if (const auto saved = binary ? DateTimeBinary::UtcTicksOf(*binary) : std::nullopt) {
      return *saved;
    }
    platform::Log("Saved date time " + platform::ShownText(text.value_or("")) +
                  " is not a date-time; storing the current time");
  }
  const std::int64_t now = NowUtcTicks();
  platform::Store().SetString(LASTSAVEDDATETIME, std::to_string(DateTimeBinary::FromUtcTicks(now)));
  return now;
}

// Rounded down, so that the seconds put back before the stored instant are never more than
// were left: a kill then may lose microseconds, never gain them.
float HeartsController::SecondsNotAbove(std::int64_t ticks) {
  const double seconds = static_cast<double>(ticks) / static_cast<double>(platform::TICKSPERSECOND);
  const auto rounded = static_cast<float>(seconds);
  return static_cast<double>(rounded) > seconds ? std::nextafter(rounded, 0.0f) : rounded;
}

std::int64_t HeartsController::CountedUntil(std::int64_t nowUtcTicks) const {
  const auto counted =
      static_cast<std::int64_t>(std::floor(static_cast<double>(_currentRegenerationTime) *
                                           static_cast<double>(platform::TICKSPERSECOND)));
  return std::max<std::int64_t>(nowUtcTicks - counted, 0);
}

void HeartsController::StoreClock(std::int64_t countedUntilUtcTicks) {
  SetSavedMinutes();
  platform::Store().SetString(LASTSAVEDDATETIME,
                              std::to_string(DateTimeBinary::FromUtcTicks(countedUntilUtcTicks)));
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
