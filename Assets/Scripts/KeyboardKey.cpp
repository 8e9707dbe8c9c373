#include "KeyboardKey.h"

#include "Utf.h"

KeyboardKey::KeyboardKey(SceneFields fields)
    : _letterText(fields.letterText), _image(fields.image) {}

void KeyboardKey::SetupLetter(char16_t letter) {
  _letter = letter;
  _letterText->SetText(platform::Utf16ToUtf8(letter));
  IsInteractable = true;
  GetGameObject().SetActive(true);
}

void KeyboardKey::DeactivateLetter() {
  GetGameObject().SetActive(false);
}

void KeyboardKey::SetKeyboardKeyState(KeyboardKeyState state) {
  _state = state;
}

void KeyboardKey::ToDo() {
  KeyClicked.Raise(*this);
}
