#pragma once

#include <vector>

#include "LetterBox.h"
#include "LetterBoxStateController.h"
#include "LettersLine.h"
#include "Scene.h"

// A still copy of the board that stands in its place from the last letter of a level until its
// win screen is left, so that the player sees the phrase just finished while the next level is
// already being laid out on the board behind it.
class FinishedPhrase : public platform::Component {
 public:
  struct SceneFields {
    std::vector<LettersLine*> lettersLines;  // as many as the board's, cell for cell
  };

  explicit FinishedPhrase(SceneFields fields);

  // Copies the board's lines as they stand, shows them in the board's place and hides the board;
  // the letter just entered pops on the copy as it did on the board.
  void Show(const std::vector<LettersLine*>& board, const LetterBox* lastFilled);
  // Gives the place back to the board.
  void Hide(const std::vector<LettersLine*>& board);
  bool IsShown() const { return GetGameObject().ActiveSelf(); }

 private:
  void CopyCell(const LetterBox& from, LetterBox& to) const;

  std::vector<LettersLine*> _lettersLines;
  LetterBoxStateController _stateController;
};
