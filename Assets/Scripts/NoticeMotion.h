#pragma once

#include "Scene.h"
#include "Services.h"
#include "Tweens.h"

// How the game's short notices come and go: a new one stands at full size at once, even over the
// shrink of an earlier one, and each leaves by shrinking away.
namespace NoticeMotion {

inline constexpr float SHRINKSECONDS = 0.2f;

inline void ShowAfresh(platform::GameObject& notice) {
  auto& transform = notice.GetTransform();
  // A shrink still running from an earlier notice would hide this one.
  platform::Tweens().Kill(transform);
  transform.SetLocalScale(Vector3::One());
  notice.SetActive(true);
}

inline void ShrinkAway(platform::GameObject& notice) {
  platform::GameObject* object = &notice;
  platform::Tweens().DoScale(notice.GetTransform(), 0.0f, SHRINKSECONDS).OnComplete([object] {
    object->SetActive(false);
  });
}

}  // namespace NoticeMotion
