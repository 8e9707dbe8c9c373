#pragma once

#include <cstdint>
#include <string_view>

#include "Event.h"
#include "LocalDateTime.h"

// The player's hearts, the clock that brings one back every hour, and their stored form. The
// hour is counted while the game has focus (fixed steps) and settled from the stored instant
// after the game was away.
//
// The three stored values always agree: "Saved hearts" and "Saved date minutes" held at the
// instant under "Saved date time", and the time since that instant not counted yet. So the
// instant is the one up to which time was counted (the seconds of a minute begun are left
// after it), every change of the count stores all three in one batch, and a kill at any moment
// neither gains nor loses time. Elapsed time is measured on the universal timeline, so changes
// of the local offset count as the time that really passed.
class HeartsController {
 public:
  static constexpr std::string_view LASTSAVEDDATETIME = "Saved date time";
  static constexpr std::string_view LASTSAVEDMINUTES = "Saved date minutes";
  static constexpr std::string_view LASTSAVEDHEARTS = "Saved hearts";
  static constexpr int MAXHEARTSNUMBER = 5;
  static constexpr int FULLREGENERATIONTIME = 60;

  // Reads the stored hearts (5 stored when absent). A stored count outside 0 to 5 reads as the
  // nearest of them and is logged; the store keeps it until the next change of the count.
  HeartsController();

  int HeartNumber() const { return _heartNumber; }
  float CurrentRegenerationTime() const { return _currentRegenerationTime; }
  int SavedMinutes() const { return _savedMinutes; }

  Event<int> SavedMinutesChanged;
  Event<int> SavedHeartsChanged;

  bool IsHeartMaximum() const { return _heartNumber == MAXHEARTSNUMBER; }
  bool IsHeartsZero() const { return _heartNumber == 0; }
  // The whole seconds left until the next heart comes while the game has focus, not counting
  // the second running: 3599 just after a heart was taken from a full count, 0 in the last
  // second of the hour and while full.
  int SecondsToNextHeart() const;

  void AddHearts(int heartNumber);
  void RemoveHeart();
  void ProcessHeartRegeneration(float deltaTime);
  // Settles the time since the stored instant and returns the hearts earned meanwhile (at most
  // 5); the caller adds them, in the same batch. The seconds of a minute begun go on counting.
  // A stored instant later than now (the clock was set back) counts as no time away.
  int CountHeartsFromQuit();
  // Stores the minutes and the instant up to which time was counted (at a focus loss).
  void SaveClock();
  void SetSavedMinutes();
  void SavedMinutesToZero();
  // The stored instant as a local date-time; the current one, stored, when there is none or it
  // cannot be read.
  LocalDateTime GetDateTime();

 private:
  static constexpr float MINUTESECONDS = 60.0f;

  static int ReadSavedHearts();
  // The current instant in UTC ticks, within the years the stored form carries; `clamped` tells
  // whether the clock read beyond them.
  static std::int64_t NowUtcTicks(bool* clamped = nullptr);
  // The stored instant in UTC ticks; the current one, stored, when there is none or it cannot
  // be read.
  std::int64_t SavedUtcTicks();
  static float SecondsNotAbove(std::int64_t ticks);
  // `now` less the seconds already counted toward the next minute.
  std::int64_t CountedUntil(std::int64_t nowUtcTicks) const;
  void StoreClock(std::int64_t countedUntilUtcTicks);
  int GetSavedMinutesFromQuit() const;
  void SetHearts(int heartNumber);

  int _heartNumber;
  float _currentRegenerationTime = 0.0f;
  int _savedMinutes = 0;
};
