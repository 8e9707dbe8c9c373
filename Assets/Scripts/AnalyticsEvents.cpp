#include "AnalyticsEvents.h"

#include "GameTypes.h"

std::string AnalyticsEvents::LevelEvent(std::string_view head, ThemeType theme, int levelNumber) {
  std::string text(head);
  text += EnumName(theme);
  text += "level ";
  text += std::to_string(levelNumber);
  return text;
}

std::string AnalyticsEvents::Start(ThemeType theme, int levelNumber) {
  return LevelEvent("Start", theme, levelNumber);
}

std::string AnalyticsEvents::Complete(ThemeType theme, int levelNumber) {
  return LevelEvent("Complete", theme, levelNumber);
}

std::string AnalyticsEvents::Lost(ThemeType theme, int levelNumber) {
  return LevelEvent("Lost", theme, levelNumber);
}

std::string AnalyticsEvents::Restart(ThemeType theme, int levelNumber) {
  return LevelEvent("Restart", theme, levelNumber);
}

std::string AnalyticsEvents::ContinueFromLose(ThemeType theme, int levelNumber) {
  return LevelEvent("Continue from lose", theme, levelNumber);
}

std::string AnalyticsEvents::RevealLetterFromAdvert(ThemeType theme, int levelNumber) {
  return LevelEvent("Reveal letter from advert,", theme, levelNumber);
}

std::string AnalyticsEvents::AddedHeartFromAdvert(int heartCount) {
  return "Added heart from advert to " + std::to_string(heartCount);
}

std::string AnalyticsEvents::ThemeChanged(ThemeType theme) {
  return "Theme changed to " + std::string(EnumName(theme));
}

std::string AnalyticsEvents::LanguageChanged(Language language) {
  return "Language changed to " + std::string(EnumName(language));
}

std::string AnalyticsEvents::TutorStepCompleted(int step) {
  return "Tutor step " + std::to_string(step) + " completed";
}
