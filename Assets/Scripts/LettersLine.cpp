#include "LettersLine.h"

LettersLine::LettersLine(SceneFields fields) : _letterBoxes(std::move(fields.letterBoxes)) {}

void LettersLine::InitializeLetterBoxes() {
  for (LetterBox* letterBox : _letterBoxes) {
    letterBox->OnLetterBoxClick.Add([this](LetterBox& pressed) { OnLetterBoxClick(pressed); });
  }
}

void LettersLine::OnLetterBoxClick(LetterBox& letterBox) {
  LetterBoxClicked.Raise(letterBox);
}
