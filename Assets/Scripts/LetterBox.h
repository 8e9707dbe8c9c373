#pragma once

#include "Event.h"
#include "LetterBoxState.h"
#include "Routine.h"
#include "Scene.h"
#include "Types.h"
#include "Ui.h"

// One cell of the board: holds a hidden letter, shows its number, shows the letter once found,
// and reports a press while it waits for a letter.
class LetterBox : public platform::Component, public platform::IPointerClickHandler {
 public:
  struct SceneFields {
    platform::Text* letterText = nullptr;
    platform::Text* numberText = nullptr;
    platform::GameObject* divider = nullptr;
    platform::Image* formImage = nullptr;
    // Shows a wrong letter for a moment; optional.
    platform::Text* wrongLetterText = nullptr;
  };

  explicit LetterBox(SceneFields fields);

  LetterBoxState State() const { return _state; }
  char16_t Letter() const { return _letter; }
  int Number() const { return _number; }
  int Position() const { return _position; }

  platform::Text* LetterText() const { return _letterText; }
  platform::Text* NumberText() const { return _numberText; }
  platform::GameObject* Divider() const { return _divider; }
  platform::Image* FormImage() const { return _formImage; }

  // The looks: each shows or hides the letter, the number and the divider, then colours the
  // frame and takes the state.
  void HideLetterBox(Color color, LetterBoxState state);
  void MakeAsSign(Color color, LetterBoxState state);
  void MakeGreen(Color color, LetterBoxState state);
  void MakeFilled(Color color, LetterBoxState state);
  void MakeEmpty(Color color, LetterBoxState state);

  // Writes the letter into its label without showing it.
  void SetLetterToBox(char16_t letter);
  void UpdateNumberAndPosition(int number, int position);
  bool CheckLetterSuitability(char16_t possibleLetter) const;
  void PunchLetterText();
  // The wrong letter in red on the cell for a moment, shaken; any new look ends it at once.
  void ShowWrongLetter(char16_t letter);
  Vector3 NumberTextPosition() const;

  void OnPointerClick(const platform::PointerEventData& eventData) override;

  Event<LetterBox&> OnLetterBoxClick;
  bool IsInteractable = true;

 private:
  struct Look {
    bool letter;
    bool number;
    bool divider;
  };
  void ApplyLook(Look look, Color color, LetterBoxState state);
  platform::Routine ShakeWrongLetter(int shown);
  void HideWrongLetter();

  platform::Text* _letterText;
  platform::Text* _numberText;
  platform::GameObject* _divider;
  platform::Image* _formImage;
  platform::Text* _wrongLetterText;
  Vector3 _wrongLetterRest{};
  int _wrongLettersShown = 0;  // the routine of an earlier wrong letter leaves a later one be
  LetterBoxState _state = LetterBoxState::Empty;
  char16_t _letter = u'\0';
  int _number = 0;
  int _position = 0;
};
