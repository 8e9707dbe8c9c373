#include "FinishedPhrase.h"

#include <algorithm>

FinishedPhrase::FinishedPhrase(SceneFields fields) : _lettersLines(std::move(fields.lettersLines)) {
  for (LettersLine* line : _lettersLines) {
    for (LetterBox* cell : line->LetterBoxes()) cell->IsInteractable = false;
  }
}

void FinishedPhrase::Show(const std::vector<LettersLine*>& board, const LetterBox* lastFilled) {
  const std::size_t lines = std::min(board.size(), _lettersLines.size());
  for (std::size_t line = 0; line < lines; ++line) {
    LettersLine& copy = *_lettersLines[line];
    copy.GetTransform().SetLocalPosition(board[line]->GetTransform().LocalPosition());
    const std::vector<LetterBox*>& from = board[line]->LetterBoxes();
    const std::vector<LetterBox*>& to = copy.LetterBoxes();
    for (std::size_t cell = 0; cell < std::min(from.size(), to.size()); ++cell) {
      CopyCell(*from[cell], *to[cell]);
      if (from[cell] == lastFilled) to[cell]->PunchLetterText();
    }
    board[line]->GetGameObject().SetActive(false);
  }
  GetGameObject().SetActive(true);
}

void FinishedPhrase::Hide(const std::vector<LettersLine*>& board) {
  GetGameObject().SetActive(false);
  for (LettersLine* line : board) line->GetGameObject().SetActive(true);
}

void FinishedPhrase::CopyCell(const LetterBox& from, LetterBox& to) const {
  to.SetLetterToBox(from.Letter());
  to.UpdateNumberAndPosition(from.Number(), from.Position());
  switch (from.State()) {
    case LetterBoxState::Hidden:
      _stateController.HideLetterBox(to);
      break;
    case LetterBoxState::Filled:
      _stateController.MakeFilled(to);
      break;
    default:
      _stateController.MakeEmpty(to);
      break;
  }
}
