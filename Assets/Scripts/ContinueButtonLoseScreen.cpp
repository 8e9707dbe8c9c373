#include "ContinueButtonLoseScreen.h"

#include "Services.h"
#include "Tweens.h"

namespace {
constexpr float PULSESCALE = 1.2f;
constexpr float PULSEHALFSECONDS = 0.5f;
}  // namespace

// The pulse is made once and lives as long as the button; hiding only pauses it.
void ContinueButtonLoseScreen::Awake() {
  platform::Tweens()
      .DoScale(GetTransform(), PULSESCALE, PULSEHALFSECONDS)
      .SetLoops(-1, platform::LoopType::Yoyo);
}

void ContinueButtonLoseScreen::OnEnable() {
  platform::Tweens().Play(GetTransform());
}

void ContinueButtonLoseScreen::OnDisable() {
  platform::Tweens().Pause(GetTransform());
}

void ContinueButtonLoseScreen::ToDo() {
  ContinueButtonLosePressed.Raise();
}
