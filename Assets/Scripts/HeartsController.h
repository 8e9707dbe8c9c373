#pragma once

#include <string_view>

#include "Event.h"
#include "LocalDateTime.h"

// The player's hearts, the clock that brings one back every hour, and their stored form. The
// hour is counted while the game has focus (fixed steps) and settled from the stored instant of
// the last save after the game was away.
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

  void AddHearts(int heartNumber);
  void RemoveHeart();
  void ProcessHeartRegeneration(float deltaTime);
  // Settles the time since the last save and returns the hearts earned meanwhile; the caller
  // adds them. A last save later than now (the clock was set back) counts as no time away.
  int CountHeartsFromQuit();
  void SetSavedMinutes();
  void SavedMinutesToZero();
  // The stored instant of the last save; the current one, stored, when there is none or it
  // cannot be read.
  LocalDateTime GetDateTime();
  void SetDateTime(LocalDateTime value);

 private:
  static constexpr float MINUTESECONDS = 60.0f;

  static int ReadSavedHearts();
  int GetSavedMinutesFromQuit() const;
  void SetHearts(int heartNumber);

  int _heartNumber;
  float _currentRegenerationTime = 0.0f;
  int _savedMinutes = 0;
};
