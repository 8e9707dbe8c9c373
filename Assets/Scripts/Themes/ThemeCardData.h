#pragma once

#include <cstdint>

#include "Assets.h"
#include "GameTypes.h"
#include "Types.h"

// A theme's card data asset: its theme and the number of its last level.
class ThemeCardData {
 public:
  ::ThemeType ThemeType() const { return _themeType; }
  std::int32_t MaxLevel() const { return _maxLevel; }

  void ReadFields(platform::AssetFieldReader& reader);

 private:
  ::ThemeType _themeType = ::ThemeType::Countries;
  std::int32_t _maxLevel = 0;
};
