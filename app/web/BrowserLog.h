#pragma once

#include <string_view>

#include "Log.h"

// The debug log on the browser's console.
class BrowserLog : public platform::ILog {
 public:
  void Write(std::string_view line) override;
};
