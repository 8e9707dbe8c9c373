#pragma once

#include <cstdint>

// The look of a keyboard key.
enum class KeyboardKeyState : std::int32_t {
  Common = 0,  // normal look
  Green = 1,   // letter found, cells of it still open
  Empty = 2,   // letter complete: faded and not pressable
};
