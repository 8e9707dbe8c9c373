#include "ScratchDirectory.h"

#include <stdlib.h>

#include <string>
#include <system_error>

ScratchDirectory::ScratchDirectory() {
  std::error_code error;
  const std::filesystem::path base = std::filesystem::temp_directory_path(error);
  std::string pattern = ((error ? std::filesystem::path("/tmp") : base) / "cryptophrase-XXXXXX");
  // mkdtemp makes the folder user-only and never reuses one that exists.
  if (mkdtemp(pattern.data()) != nullptr) _path = pattern;
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
}
