#pragma once

#include <filesystem>

#include "ContentDirectory.h"

// Where this game's levels, themes, art and sound are found: beside the program, installed under
// share/cryptophrase/content, or wherever $CRYPTOPHRASE_CONTENT points.
inline constexpr platform::ContentLocation GAMECONTENT{"cryptophrase", "CRYPTOPHRASE_CONTENT"};

inline std::filesystem::path GameContentDirectory() {
  return platform::DefaultContentDirectory(GAMECONTENT);
}
