#pragma once

#include "KeyboardKeyState.h"
#include "Types.h"

class KeyboardKey;

// The three looks of a keyboard key; the only place that colours keys.
class KeyBoardKeyStateController {
 public:
  void MakeCommon(KeyboardKey& key) const;
  void MakeGreen(KeyboardKey& key) const;
  void MakeEmpty(KeyboardKey& key) const;
  // A wrong letter's key in red for a moment, over its look and pressable as it was; the unmark
  // gives back its look's colours unless it took another look meanwhile.
  void MarkMistake(KeyboardKey& key) const;
  void UnmarkMistake(KeyboardKey& key) const;

 private:
  struct Colours {
    Color letter;
    Color picture;
  };
  Colours ColoursOf(KeyboardKeyState state) const;
  void Apply(KeyboardKey& key, KeyboardKeyState state, bool interactable) const;

  // A green of the partly-found key's meaning that reads on the white key (5.3 : 1).
  Color _greenColor{0.12f, 0.48f, 0.2f, 1.0f};
  Color _mistakeLetterColor{0.8f, 0.1f, 0.16f, 1.0f};
  Color _mistakePictureColor{1.0f, 0.86f, 0.87f, 1.0f};
  Color _baseColor{64.0f / 255.0f, 64.0f / 255.0f, 64.0f / 255.0f, 1.0f};
  float _alphaFade = 0.25f;
};
