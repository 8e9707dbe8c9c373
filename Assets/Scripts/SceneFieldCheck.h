#pragma once

#include <string>
#include <string_view>

#include "Services.h"

// A reference left unset in the scene is a scene fault, not a reason to crash: one log line, and
// the caller skips what needed it.
template <class T>
bool IsSceneFieldSet(const T* field, std::string_view owner, std::string_view name) {
  if (field != nullptr) return true;
  platform::Log(std::string(owner) + ": " + std::string(name) + " is not set in the scene");
  return false;
}
