#include "ThemeCardData.h"

void ThemeCardData::ReadFields(platform::AssetFieldReader& reader) {
  reader.EnumField("themeType", _themeType);
  reader.Field("maxLevel", _maxLevel);
}
