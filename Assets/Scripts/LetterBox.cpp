#include "LetterBox.h"

#include <array>
#include <string>

#include "Services.h"
#include "Tweens.h"
#include "Utf.h"

namespace {
constexpr float PUNCHFACTOR = 1.2f;
constexpr float PUNCHDURATION = 0.2f;
constexpr int PUNCHVIBRATO = 0;
constexpr float PUNCHELASTICITY = 1.0f;
// Sideways offsets of the wrong letter, one a step, then the time it stays before it goes.
constexpr std::array<float, 7> SHAKE{14.0f, -14.0f, 10.0f, -10.0f, 5.0f, -5.0f, 0.0f};
constexpr float SHAKESTEPSECONDS = 0.04f;
constexpr float WRONGSTAYSECONDS = 0.4f;
}  // namespace

LetterBox::LetterBox(SceneFields fields)
    : _letterText(fields.letterText),
      _numberText(fields.numberText),
      _divider(fields.divider),
      _formImage(fields.formImage),
      _wrongLetterText(fields.wrongLetterText) {
  if (_wrongLetterText != nullptr)
    _wrongLetterRest = _wrongLetterText->GetTransform().LocalPosition();
}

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
  HideWrongLetter();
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

void LetterBox::ShowWrongLetter(char16_t letter) {
  if (_wrongLetterText == nullptr) return;
  _wrongLetterText->SetText(platform::Utf16ToUtf8(letter));
  _wrongLetterText->GetGameObject().SetActive(true);
  _letterText->GetGameObject().SetActive(false);
  StartRoutine(ShakeWrongLetter(++_wrongLettersShown));
}

platform::Routine LetterBox::ShakeWrongLetter(int shown) {
  platform::Transform& label = _wrongLetterText->GetTransform();
  const Vector3 rest = _wrongLetterRest;
  for (const float offset : SHAKE) {
    if (shown != _wrongLettersShown) co_return;
    label.SetLocalPosition({rest.x + offset, rest.y, rest.z});
    co_await platform::WaitForSeconds{SHAKESTEPSECONDS};
  }
  co_await platform::WaitForSeconds{WRONGSTAYSECONDS};
  if (shown == _wrongLettersShown) HideWrongLetter();
}

void LetterBox::HideWrongLetter() {
  if (_wrongLetterText == nullptr) return;
  ++_wrongLettersShown;
  _wrongLetterText->GetGameObject().SetActive(false);
  _wrongLetterText->GetTransform().SetLocalPosition(_wrongLetterRest);
}

Vector3 LetterBox::NumberTextPosition() const {
  return _numberText->GetGameObject().GetTransform().Position();
}

void LetterBox::OnPointerClick(const platform::PointerEventData& /*eventData*/) {
  if (_state != LetterBoxState::Empty) return;
  OnLetterBoxClick.Raise(*this);
}
