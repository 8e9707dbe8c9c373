#include "HeartsScreen.h"

#include <string>

#include "SceneFieldCheck.h"
#include "Tweens.h"

namespace {
constexpr float PUNCHFACTOR = 1.1f;
constexpr float PUNCHDURATION = 0.2f;
}  // namespace

HeartsScreen::HeartsScreen(SceneFields fields)
    : _heartsNumberText(fields.heartsNumberText), _slider(fields.slider) {}

void HeartsScreen::UpdateSliderValue(int currentMinutes) {
  if (!IsSceneFieldSet(_slider, "HeartsScreen", "_slider")) return;
  _slider->SetFillAmount(static_cast<float>(currentMinutes) / _sliderMaxValue);
}

void HeartsScreen::UpdateHeartsNumber(int currentHearts) {
  if (!IsSceneFieldSet(_heartsNumberText, "HeartsScreen", "_heartsNumberText")) return;
  _heartsNumberText->SetText(std::to_string(currentHearts));
}

void HeartsScreen::PunchHeartText(Color color) {
  if (!IsSceneFieldSet(_heartsNumberText, "HeartsScreen", "_heartsNumberText")) return;
  auto& label = _heartsNumberText->GetTransform();
  // A punch still running would hand its flash colour on as the one to restore, and would leave
  // the label off its rest scale; finishing it first restores both.
  platform::Tweens().Kill(label, true);
  const Color restored = _heartsNumberText->GetColor();
  _heartsNumberText->SetColor(color);
  platform::Text* text = _heartsNumberText;
  platform::Tweens()
      .DoPunchScale(label, GetTransform().LocalScale() * PUNCHFACTOR, PUNCHDURATION, 0, 1.0f)
      .OnComplete([text, restored] { text->SetColor(restored); });
}
