#include "KeyBoardKeyStateController.h"

#include "KeyboardKey.h"

namespace {
constexpr Color OPAQUEWHITE{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

KeyBoardKeyStateController::Colours KeyBoardKeyStateController::ColoursOf(
    KeyboardKeyState state) const {
  switch (state) {
    case KeyboardKeyState::Green:
      return {_greenColor, OPAQUEWHITE};
    case KeyboardKeyState::Empty:
      return {{_baseColor.r, _baseColor.g, _baseColor.b, _alphaFade},
              {1.0f, 1.0f, 1.0f, _alphaFade}};
    default:
      return {_baseColor, OPAQUEWHITE};
  }
}

void KeyBoardKeyStateController::Apply(KeyboardKey& key, KeyboardKeyState state,
                                       bool interactable) const {
  const Colours colours = ColoursOf(state);
  key.SetKeyboardKeyState(state);
  key.LetterText()->SetColor(colours.letter);
  key.Image()->SetColor(colours.picture);
  key.IsInteractable = interactable;
}

void KeyBoardKeyStateController::MakeCommon(KeyboardKey& key) const {
  Apply(key, KeyboardKeyState::Common, true);
}

void KeyBoardKeyStateController::MakeGreen(KeyboardKey& key) const {
  Apply(key, KeyboardKeyState::Green, true);
}

void KeyBoardKeyStateController::MakeEmpty(KeyboardKey& key) const {
  Apply(key, KeyboardKeyState::Empty, false);
}

void KeyBoardKeyStateController::MarkMistake(KeyboardKey& key) const {
  key.LetterText()->SetColor(_mistakeLetterColor);
  key.Image()->SetColor(_mistakePictureColor);
}

void KeyBoardKeyStateController::UnmarkMistake(KeyboardKey& key) const {
  if (key.Image()->GetColor() != _mistakePictureColor) return;
  const Colours colours = ColoursOf(key.State());
  key.LetterText()->SetColor(colours.letter);
  key.Image()->SetColor(colours.picture);
}
