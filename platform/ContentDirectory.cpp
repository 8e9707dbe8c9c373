#include "ContentDirectory.h"

#include <cstdlib>
#include <string_view>
#include <system_error>

#include "Log.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view SUBFOLDER = "cryptophrase/content";
constexpr std::string_view DEFAULTDATADIRS = "/usr/local/share:/usr/share";

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Only absolute folders count in the XDG variables; relative ones are to be ignored.
void AddDataFolders(std::vector<fs::path>& candidates, std::string_view list) {
  while (!list.empty()) {
    const std::size_t colon = list.find(':');
    const std::string_view folder = list.substr(0, colon);
    if (!folder.empty() && folder.front() == '/')
      candidates.push_back(fs::path(folder) / SUBFOLDER);
    list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
  }
}

}  // namespace

std::vector<fs::path> ContentDirectoryCandidates() {
  std::vector<fs::path> candidates;
  if (const std::string configured = Environment("CRYPTOPHRASE_CONTENT"); !configured.empty()) {
    candidates.emplace_back(configured);
  }
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (!error) {
    candidates.push_back(executable.parent_path() / "content");
    candidates.push_back(
        (executable.parent_path() / ".." / "share" / SUBFOLDER).lexically_normal());
  }
  const std::string dataHome = Environment("XDG_DATA_HOME");
  const std::string home = Environment("HOME");
  if (!dataHome.empty() && dataHome.front() == '/') {
    AddDataFolders(candidates, dataHome);
  } else if (!home.empty()) {
    candidates.push_back(fs::path(home) / ".local" / "share" / SUBFOLDER);
  }
  const std::string dataDirs = Environment("XDG_DATA_DIRS");
  AddDataFolders(candidates, dataDirs.empty() ? DEFAULTDATADIRS : std::string_view(dataDirs));
  return candidates;
}

bool IsContentDirectory(const fs::path& directory) {
  std::error_code error;
  return fs::is_directory(directory / "Levels", error) &&
         fs::is_directory(directory / "Themes", error);
}

fs::path DefaultContentDirectory() {
  const auto candidates = ContentDirectoryCandidates();
  if (!Environment("CRYPTOPHRASE_CONTENT").empty()) return candidates.front();
  for (const fs::path& candidate : candidates) {
    if (IsContentDirectory(candidate)) return candidate;
  }
  return {};
}

std::optional<std::string> MissingContentMessage() {
  const fs::path found = DefaultContentDirectory();
  if (!found.empty() && IsContentDirectory(found)) return std::nullopt;
  std::string places;
  for (const fs::path& candidate : ContentDirectoryCandidates()) {
    places += (places.empty() ? "" : ", ") + candidate.string();
  }
  return OneLine(
      "The game's levels and pictures are missing: no content folder in " + places +
      ". Install the game again (cmake --install), or set CRYPTOPHRASE_CONTENT to its content "
      "folder.");
}

}  // namespace platform
