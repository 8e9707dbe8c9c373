#pragma once

#include <cstdint>

// The state of a board cell; each state has its own look.
enum class LetterBoxState : std::int32_t {
  Empty = 0,   // a cell of the phrase waiting to be selected; the only one that takes a press
  Green = 1,   // the selected cell, waiting for a letter
  Filled = 2,  // its letter was found or revealed
  Hidden = 3,  // takes no letter: a space, the rest of a line, an unused line
  Common = 4,  // never set by the game
};
