#pragma once

#include "Scene.h"
#include "Services.h"
#include "Tweens.h"

// A pop-up's frame grows in from nothing to full size.
inline void GrowPopUpFrame(platform::Transform& frame) {
  constexpr float GROWDURATION = 0.2f;
  // An earlier grow still running would fight the new one over the scale.
  platform::Tweens().Kill(frame);
  frame.SetLocalScale(Vector3::Uniform(0.0f));
  frame.GetGameObject().SetActive(true);
  platform::Tweens().DoScale(frame, 1.0f, GROWDURATION);
}
