#pragma once

#include <filesystem>

// A fresh private folder under the system's temporary folder, removed with everything in it when
// this goes, so that a scripted run never touches the player's own progress.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  // Empty when no folder could be made.
  const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};
