#include "Log.h"

#include <cstdio>

#include "Services.h"

namespace platform {

namespace {

void WriteStderr(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

}  // namespace

ConsoleFileLog::ConsoleFileLog(const std::filesystem::path& file, bool toStderr)
    : _toStderr(toStderr) {
  if (file.empty()) return;
  _file.open(file, std::ios::app | std::ios::binary);
  if (!_file) WriteStderr("Cannot open the log file " + file.string());
}

void ConsoleFileLog::Write(std::string_view line) {
  if (_toStderr) WriteStderr(line);
  if (_file.is_open()) {
    _file.write(line.data(), static_cast<std::streamsize>(line.size()));
    _file.put('\n');
    _file.flush();
  }
}

void MemoryLog::Write(std::string_view line) {
  _lines.emplace_back(line);
  if (listener) listener(line);
}

void LogTo(ILog* log, std::string_view line) {
  if (log == nullptr) log = Platform().log;
  if (log != nullptr) {
    log->Write(line);
  } else {
    WriteStderr(line);
  }
}

}  // namespace platform
