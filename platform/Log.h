#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The debug log: plain lines without levels.
class ILog {
 public:
  virtual ~ILog() = default;
  virtual void Write(std::string_view line) = 0;
};

// To stderr and, when given, appended to a file.
class ConsoleFileLog : public ILog {
 public:
  explicit ConsoleFileLog(const std::filesystem::path& file = {}, bool toStderr = true);
  void Write(std::string_view line) override;

 private:
  std::ofstream _file;
  bool _toStderr;
};

// Keeps the lines, and passes each to an optional listener (transcripts).
class MemoryLog : public ILog {
 public:
  void Write(std::string_view line) override;
  const std::vector<std::string>& Lines() const { return _lines; }
  void Clear() { _lines.clear(); }
  std::function<void(std::string_view)> listener;

 private:
  std::vector<std::string> _lines;
};

// Writes to `log` when given, else to the installed services' log, else to stderr: for engine
// parts that may run before or without an engine.
void LogTo(ILog* log, std::string_view line);

}  // namespace platform
