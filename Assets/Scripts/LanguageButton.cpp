#include "LanguageButton.h"

LanguageButton::LanguageButton(SceneFields fields)
    : _language(fields.language), _frame(fields.frame), _checkMark(fields.checkMark) {}

void LanguageButton::SetActive() {
  _frame->SetColor(_activeColor);
  _checkMark->GetGameObject().SetActive(true);
}

// Only the alpha drops, so the frame comes back in the same colour.
void LanguageButton::Deactivate() {
  Color hidden = _activeColor;
  hidden.a = 0.0f;
  _frame->SetColor(hidden);
  _checkMark->GetGameObject().SetActive(false);
}

void LanguageButton::ToDo() {
  LanguageButtonPressed.Raise(_language);
}
