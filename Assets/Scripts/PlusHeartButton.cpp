#include "PlusHeartButton.h"

#include "Services.h"
#include "Tweens.h"

namespace {
constexpr float PULSESCALE = 1.3f;
constexpr float PULSEHALFSECONDS = 0.25f;
// Out and back eight times: four seconds, ending at rest.
constexpr int PULSEHALVES = 16;
}  // namespace

void PlusHeartButton::Pulse() {
  // A pulse already running starts again from rest rather than from its largest.
  StopPulse();
  auto& transform = GetTransform();
  platform::Tweens()
      .DoScale(transform, PULSESCALE, PULSEHALFSECONDS)
      .SetLoops(PULSEHALVES, platform::LoopType::Yoyo)
      .OnComplete([&transform] { transform.SetLocalScale(Vector3::One()); });
}

void PlusHeartButton::StopPulse() {
  platform::Tweens().Kill(GetTransform());
  GetTransform().SetLocalScale(Vector3::One());
}

void PlusHeartButton::ToDo() {
  PlusHeartClicked.Raise();
}
