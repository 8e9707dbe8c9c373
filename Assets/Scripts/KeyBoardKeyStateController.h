#pragma once

#include "Types.h"

class KeyboardKey;

// The three looks of a keyboard key; the only place that colours keys.
class KeyBoardKeyStateController {
 public:
  void MakeCommon(KeyboardKey& key) const;
  void MakeGreen(KeyboardKey& key) const;
  void MakeEmpty(KeyboardKey& key) const;

 private:
  Color _greenColor{0.0f, 1.0f, 0.0f, 1.0f};
  Color _baseColor{64.0f / 255.0f, 64.0f / 255.0f, 64.0f / 255.0f, 1.0f};
  float _alphaFade = 0.25f;
};
