#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A player's data folder on a desktop system: $XDG_DATA_HOME/APPLICATION, else
// ~/.local/share/APPLICATION.
std::filesystem::path DefaultDataDirectory(std::string_view application);
// Makes the folder and every missing folder on the way, user-only (0700); a folder that exists
// keeps its permissions. A failure is logged in one line.
void EnsurePrivateDirectory(const std::filesystem::path& directory);
// The same without the log line: why the folder could not be made private, or nothing.
std::optional<std::string> MakePrivateDirectory(const std::filesystem::path& directory);

}  // namespace platform
