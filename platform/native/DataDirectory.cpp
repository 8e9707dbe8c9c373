#include "DataDirectory.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "Log.h"

namespace platform {

namespace fs = std::filesystem;

// The last folder is made user-only also when it existed.
std::optional<std::string> MakePrivateDirectory(const fs::path& directory) {
  fs::path partial;
  for (const fs::path& part : directory) {
    partial /= part;
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
      return "Cannot create the folder " + partial.string() + ": " + std::strerror(errno);
    }
  }
  if (::chmod(directory.c_str(), 0700) != 0) {
    return "Cannot make the folder " + directory.string() + " private: " + std::strerror(errno);
  }
  return std::nullopt;
}

fs::path DefaultDataDirectory(std::string_view application) {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // Only an absolute XDG_DATA_HOME counts; a relative one is to be ignored.
  if (dataHome && dataHome[0] == '/') return fs::path(dataHome) / application;
  const char* home = std::getenv("HOME");
  if (!home || home[0] == '\0') {
    const passwd* user = getpwuid(getuid());
    home = user ? user->pw_dir : ".";
  }
  return fs::path(home) / ".local" / "share" / application;
}

void EnsurePrivateDirectory(const fs::path& directory) {
  if (const auto problem = MakePrivateDirectory(directory)) LogTo(nullptr, *problem);
}

}  // namespace platform
