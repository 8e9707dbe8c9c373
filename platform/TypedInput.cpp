#include "TypedInput.h"

#include "Engine.h"
#include "Utf.h"

namespace platform {
namespace {

bool IsWithin(const GameObject* object, const GameObject& ancestor) {
  for (; object != nullptr; object = object->Parent()) {
    if (object == &ancestor) return true;
  }
  return false;
}

}  // namespace

char16_t TypedInput::KeyLetter(char16_t typed) {
  if (typed >= u'a' && typed <= u'z') return static_cast<char16_t>(typed - u'a' + u'A');
  if (typed >= u'а' && typed <= u'я') return static_cast<char16_t>(typed - u'а' + u'А');
  if (typed == u'ё' || typed == u'Ё') return u'Е';
  return typed;
}

int TypedInput::OnTextTyped(std::string_view utf8) {
  if (!_targets.keyFor) return 0;
  int pressed = 0;
  for (const char16_t typed : Utf8ToUtf16(utf8)) {
    const GameObject* key = _targets.keyFor(KeyLetter(typed));
    if (key != nullptr && TapIfOnTop(*key)) ++pressed;
  }
  return pressed;
}

bool TypedInput::OnEscape() {
  if (!_targets.closeButtons) return false;
  const std::vector<const GameObject*> buttons = _targets.closeButtons();
  for (auto button = buttons.rbegin(); button != buttons.rend(); ++button) {
    if (*button != nullptr && TapIfOnTop(**button)) return true;
  }
  return false;
}

bool TypedInput::TapIfOnTop(const GameObject& target) {
  if (!_engine.IsRunning() || target.IsDestroyed() || !target.ActiveInHierarchy()) return false;
  const Vector3 centre = target.GetTransform().Position();
  const Vector2 point{centre.x, centre.y};
  if (!IsWithin(_engine.GetScene().HitTest(point), target)) return false;
  _engine.QueuePointer(PointerAction::Down, point);
  _engine.QueuePointer(PointerAction::Up, point);
  return true;
}

}  // namespace platform
