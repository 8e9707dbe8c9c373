#pragma once

#include "Types.h"

class LetterBox;

// The one place that decides which look and frame colour go with which cell state.
class LetterBoxStateController {
 public:
  void HideLetterBox(LetterBox& letterBox) const;
  void MakeLetterBoxGreen(LetterBox& letterBox) const;
  void MakeEmpty(LetterBox& letterBox) const;
  void MakeFilled(LetterBox& letterBox) const;

 private:
  Color _fullColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color _alphaZeroColor{1.0f, 1.0f, 1.0f, 0.0f};
};
