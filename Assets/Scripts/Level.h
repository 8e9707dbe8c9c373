#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "GameTypes.h"
#include "LevelInfo.h"
#include "Types.h"

class ThemeCard;

// The level being played: its asset, loaded for the current theme's current level, and the
// mistakes of the current attempt.
class Level {
 public:
  Level() = default;

  // Empty until loaded, and when no asset exists for the level.
  const std::optional<::LevelInfo>& LevelInfo() const { return _levelInfo; }
  std::int32_t Mistakes() const { return _mistakes; }

  void LoadLevel(const ThemeCard& themeCard);
  void LoadLevel(::ThemeType themeType, int currentLevel);
  std::int32_t MakeMistake();
  void ResetMistakes() { _mistakes = 0; }

  // "Levels/Food/Level3": where a theme's level asset is found.
  static std::string AssetPath(::ThemeType themeType, int levelNumber);

 private:
  std::optional<::LevelInfo> _levelInfo;
  std::int32_t _mistakes = 0;
};
