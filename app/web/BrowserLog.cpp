#include "BrowserLog.h"

#include <string>

#include "PageCalls.h"

void BrowserLog::Write(std::string_view line) {
  // One console line each, whole: a NUL or a line break in a stored value stays inside it.
  PageLog(platform::OneLine(line).c_str());
}
