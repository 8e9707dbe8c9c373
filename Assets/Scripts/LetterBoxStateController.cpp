#include "LetterBoxStateController.h"

#include "LetterBox.h"

void LetterBoxStateController::HideLetterBox(LetterBox& letterBox) const {
  letterBox.HideLetterBox(_alphaZeroColor, LetterBoxState::Hidden);
}

void LetterBoxStateController::MakeLetterBoxGreen(LetterBox& letterBox) const {
  letterBox.MakeGreen(_fullColor, LetterBoxState::Green);
}

void LetterBoxStateController::MakeEmpty(LetterBox& letterBox) const {
  letterBox.MakeEmpty(_alphaZeroColor, LetterBoxState::Empty);
}

void LetterBoxStateController::MakeFilled(LetterBox& letterBox) const {
  letterBox.MakeFilled(_alphaZeroColor, LetterBoxState::Filled);
}
