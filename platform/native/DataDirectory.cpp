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

// Every folder on the way that is missing is made user-only, whatever the umask; one that
// exists is the player's own (a shared folder, "."), and its permissions are left as they are.
std::optional<std::string> MakePrivateDirectory(const fs::path& directory) {
  fs::path partial;
  for (const fs::path& part : directory) {
    partial /= part;
    if (::mkdir(partial.c_str(), 0700) != 0) {
      if (errno == EEXIST) continue;
      return "Cannot create the folder " + partial.string() + ": " + std::strerror(errno);
    }
    if (::chmod(partial.c_str(), 0700) != 0) {
      return "Cannot make the folder " + partial.string() + " private: " + std::strerror(errno);
    }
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
