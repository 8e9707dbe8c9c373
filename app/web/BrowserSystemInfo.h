#pragma once

#include "SystemInfo.h"

// The device's language as the browser prefers it (navigator.language), read once.
class BrowserSystemInfo : public platform::ISystemInfo {
 public:
  BrowserSystemInfo();
  platform::SystemLanguage Language() const override { return _language; }

 private:
  platform::SystemLanguage _language;
};
