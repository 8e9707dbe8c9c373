#include "Level.h"

#include "Assets.h"
#include "GameTypes.h"
#include "Services.h"
#include "ThemeCard.h"

void Level::LoadLevel(const ThemeCard& themeCard) {
  LoadLevel(themeCard.ThemeType(), themeCard.CurrentLevel());
}

void Level::LoadLevel(::ThemeType themeType, int currentLevel) {
  const std::string path = AssetPath(themeType, currentLevel);
  _levelInfo = platform::Assets().Load<::LevelInfo>(path);
  if (_levelInfo) return;
  // A malformed asset has had its line from the asset loader already.
  if (platform::Assets().FileFor(path) && !platform::Assets().Exists(path)) {
    platform::Log("Level asset " + path + " is missing");
  }
}

std::int32_t Level::MakeMistake() {
  return ++_mistakes;
}

std::string Level::AssetPath(::ThemeType themeType, int levelNumber) {
  return "Levels/" + std::string(EnumName(themeType)) + "/Level" + std::to_string(levelNumber);
}
