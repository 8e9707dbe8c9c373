#pragma once

#include <vector>

#include "LetterBox.h"
#include "LetterBoxStateController.h"
#include "LettersLine.h"
#include "Renderer.h"
#include "Routine.h"
#include "Scene.h"

// A still copy of the board that stands in its place from the last letter of a level until its
// win screen is left, so that the player sees the phrase just finished while the next level is
// already being laid out on the board behind it.
class FinishedPhrase : public platform::Component {
 public:
  struct SceneFields {
    std::vector<LettersLine*> lettersLines;  // as many as the board's, cell for cell
    // Where every line of the copy stands while the win screen is open, in world units: above
    // the win screen's frame and under the header. Empty, the copy stays in the board's place.
    platform::Rect winArea{};
  };

  explicit FinishedPhrase(SceneFields fields);

  // Copies the board's lines as they stand, shows them in the board's place and hides the board;
  // the letter just entered pops on the copy as it did on the board.
  void Show(const std::vector<LettersLine*>& board, const LetterBox* lastFilled);
  // Gives the place back to the board.
  void Hide(const std::vector<LettersLine*>& board);
  bool IsShown() const { return GetGameObject().ActiveSelf(); }
  // Moves and shrinks the copy, in a short glide, so that all its lines stand in the win area;
  // a copy already inside it stays where it is.
  void MakeRoomForWinScreen();

 private:
  struct Place {
    Vector3 position;
    float scale = 1.0f;
  };
  void CopyCell(const LetterBox& from, LetterBox& to) const;
  // Back in the board's place, any glide stopped.
  void PutInPlace();
  // The local place at which the shown lines fit the win area.
  Place PlaceInWinArea() const;
  platform::Routine Glide(Place from, Place to, int glide);
  void SetPlace(const Place& place);

  std::vector<LettersLine*> _lettersLines;
  platform::Rect _winArea;
  int _glides = 0;  // a glide still running gives way to a later change of place
  LetterBoxStateController _stateController;
};
