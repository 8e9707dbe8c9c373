#pragma once

#include <string>
#include <string_view>

#include "GameTypes.h"
#include "Types.h"

// The texts of the analytics events. Pieces are joined with nothing in between; any space
// belongs to a piece ("StartCountrieslevel 12").
class AnalyticsEvents {
 public:
  AnalyticsEvents() = delete;

  static constexpr std::string_view LEAVEWITHOUTTUTORIALCOMPLETE =
      "Leave without tutorial complete";
  static constexpr std::string_view SHOWINTERSTITIALAD = "Show interstitial ad";
  static constexpr std::string_view HEARTFROMADVERT = "Heart from advert";
  static constexpr std::string_view HINTFROMADVERT = "Hint from advert";
  static constexpr std::string_view CONTINUEFROMADVERT = "Continue from advert";

  // A level's events: the theme's name, then "level " and the level's absolute number.
  static std::string Start(ThemeType theme, int levelNumber);
  static std::string Complete(ThemeType theme, int levelNumber);
  static std::string Lost(ThemeType theme, int levelNumber);
  static std::string Restart(ThemeType theme, int levelNumber);
  static std::string ContinueFromLose(ThemeType theme, int levelNumber);
  static std::string RevealLetterFromAdvert(ThemeType theme, int levelNumber);

  // The hearts after the one bought with a video was added.
  static std::string AddedHeartFromAdvert(int heartCount);
  static std::string ThemeChanged(ThemeType theme);
  static std::string LanguageChanged(Language language);
  // "Tutor step 1 completed" to "Tutor step 7 completed".
  static std::string TutorStepCompleted(int step);

 private:
  static std::string LevelEvent(std::string_view head, ThemeType theme, int levelNumber);
};
