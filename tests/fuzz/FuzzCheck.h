#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

// What the fuzz targets share: a failed property aborts with its reason, which libFuzzer reports
// as a crash and keeps the input for.
namespace fuzzcheck {

inline void Require(bool holds, std::string_view what) {
  if (holds) return;
  std::fprintf(stderr, "Property broken: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

// A debug log line stays of a bounded length whatever the input: a malformed file or value is
// named, not copied out whole. (Line breaks in a line are the log files' and the transcript's to
// escape.)
inline constexpr std::size_t MAXLOGLINE = 2000;
inline void RequireBoundedLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    Require(line.size() <= MAXLOGLINE, "a log line has " + std::to_string(line.size()) +
                                           " characters: " + line.substr(0, 200) + "...");
  }
}

inline void WriteFile(const std::filesystem::path& file, const std::uint8_t* data,
                      std::size_t size) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace fuzzcheck
