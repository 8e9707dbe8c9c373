#include "BrowserSystemInfo.h"

#include <cstdlib>
#include <string>

#include "PageCalls.h"

BrowserSystemInfo::BrowserSystemInfo() {
  char* tag = PageLanguage();
  _language = platform::SystemLanguageFromLocale(tag != nullptr ? tag : "");
  std::free(tag);
}
