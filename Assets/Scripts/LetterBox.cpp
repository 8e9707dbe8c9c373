#include "LetterBox.h"

#include <string>

#include "Services.h"
#include "Tweens.h"
#include "Utf.h"

namespace {
constexpr float PUNCHFACTOR = 1.2f;
constexpr float PUNCHDURATION = 0.2f;
constexpr int PUNCHVIBRATO = 0;
constexpr float PUNCHELASTICITY = 1.0f;
}  // namespace

LetterBox::LetterBox(SceneFields fields)
    : _letterText(fields.letterText),
      _numberText(fields.numberText),
      _divider(fields.divider),
      _formImage(fields.formImage) {}

void LetterBox::HideLetterBox(Color color, LetterBoxState state) {
  ApplyLook({false, false, false}, color, state);
}

void LetterBox::MakeAsSign(Color color, LetterBoxState state) {
  ApplyLook({true, false, false}, color, state);
}

void LetterBox::MakeGreen(Color color, LetterBoxState state) {
  ApplyLook({false, true, true}, color, state);
}

void LetterBox::MakeFilled(Color color, LetterBoxState state) {
  ApplyLook({true, true, true}, color, state);
}

void LetterBox::MakeEmpty(Color color, LetterBoxState state) {
  ApplyLook({false, true, true}, color, state);
}

void LetterBox::ApplyLook(Look look, Color color, LetterBoxState state) {
  _letterText->GetGameObject().SetActive(look.letter);
  _numberText->GetGameObject().SetActive(look.number);
  _divider->SetActive(look.divider);
  _formImage->SetColor(color);
  _state = state;
}

void LetterBox::SetLetterToBox(char16_t letter) {
  _letter = letter;
  _letterText->SetText(platform::Utf16ToUtf8(letter));
}

void LetterBox::UpdateNumberAndPosition(int number, int position) {
  _numberText->SetText(std::to_string(number));
  _number = number;
  _position = position;
}

bool LetterBox::CheckLetterSuitability(char16_t possibleLetter) const {
  return possibleLetter == _letter;
}

void LetterBox::PunchLetterText() {
  platform::Transform& label = _letterText->GetGameObject().GetTransform();
  // A punch still running from an earlier fill would be taken as the new rest scale.
  platform::Tweens().Kill(label, true);
  platform::Tweens().DoPunchScale(label, GetTransform().LocalScale() * PUNCHFACTOR, PUNCHDURATION,
                                  PUNCHVIBRATO, PUNCHELASTICITY);
}

Vector3 LetterBox::NumberTextPosition() const {
  return _numberText->GetGameObject().GetTransform().Position();
}

void LetterBox::OnPointerClick(const platform::PointerEventData& /*eventData*/) {
  if (_state != LetterBoxState::Empty) return;
  OnLetterBoxClick.Raise(*this);
}
