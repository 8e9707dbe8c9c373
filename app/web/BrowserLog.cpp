#include "BrowserLog.h"

#include <string>

#include "PageCalls.h"

void BrowserLog::Write(std::string_view line) {
  PageLog(std::string(line).c_str());
}
