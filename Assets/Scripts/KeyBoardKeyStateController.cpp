#include "KeyBoardKeyStateController.h"

#include "KeyboardKey.h"

namespace {
constexpr Color OPAQUEWHITE{1.0f, 1.0f, 1.0f, 1.0f};

void Apply(KeyboardKey& key, KeyboardKeyState state, Color letterColor, Color pictureColor,
           bool interactable) {
  key.SetKeyboardKeyState(state);
  key.LetterText()->SetColor(letterColor);
  key.Image()->SetColor(pictureColor);
  key.IsInteractable = interactable;
}
}  // namespace

void KeyBoardKeyStateController::MakeCommon(KeyboardKey& key) const {
  Apply(key, KeyboardKeyState::Common, _baseColor, OPAQUEWHITE, true);
}

void KeyBoardKeyStateController::MakeGreen(KeyboardKey& key) const {
  Apply(key, KeyboardKeyState::Green, _greenColor, OPAQUEWHITE, true);
}

void KeyBoardKeyStateController::MakeEmpty(KeyboardKey& key) const {
  const Color fadedLetter{_baseColor.r, _baseColor.g, _baseColor.b, _alphaFade};
  const Color fadedPicture{1.0f, 1.0f, 1.0f, _alphaFade};
  Apply(key, KeyboardKeyState::Empty, fadedLetter, fadedPicture, false);
}
