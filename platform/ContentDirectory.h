#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The places the game's content folder (levels, themes, art, sound) is looked for, in order: the
// folder $CRYPTOPHRASE_CONTENT names, when set; beside the executable, as content/ or, installed,
// as ../share/cryptophrase/content; then cryptophrase/content under $XDG_DATA_HOME and each of
// $XDG_DATA_DIRS (by default ~/.local/share, then /usr/local/share and /usr/share).
std::vector<std::filesystem::path> ContentDirectoryCandidates();

// A content folder holds at least the levels and the themes.
bool IsContentDirectory(const std::filesystem::path& directory);

// The first candidate that is a content folder; $CRYPTOPHRASE_CONTENT is taken as it is. Empty
// when there is none.
std::filesystem::path DefaultContentDirectory();

// One line for the player when no content folder is found, naming where it was looked for.
std::optional<std::string> MissingContentMessage();

}  // namespace platform
