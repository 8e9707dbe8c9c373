#include "ThemeNotice.h"

#include "SceneFieldCheck.h"
#include "Tweens.h"

namespace {
constexpr float LOCKEDSECONDS = 3.0f;
constexpr float OPENEDSECONDS = 4.0f;
constexpr float SHRINKSECONDS = 0.2f;
}  // namespace

ThemeNotice::ThemeNotice(SceneFields fields)
    : _lockedText(fields.lockedText), _openedText(fields.openedText) {}

void ThemeNotice::ShowLocked() {
  Show(_lockedText, 0.0f, LOCKEDSECONDS);
}

void ThemeNotice::ShowOpened(float delaySeconds) {
  Show(_openedText, delaySeconds, OPENEDSECONDS);
}

void ThemeNotice::Show(platform::GameObject* text, float delaySeconds, float seconds) {
  if (!IsSceneFieldSet(_lockedText, "ThemeNotice", "_lockedText") ||
      !IsSceneFieldSet(_openedText, "ThemeNotice", "_openedText")) {
    return;
  }
  _text = text;
  StartRoutine(ShowFor(this, ++_showing, delaySeconds, seconds));
}

platform::Routine ThemeNotice::ShowFor(ThemeNotice* notice, int showing, float delaySeconds,
                                       float seconds) {
  if (delaySeconds > 0.0f) co_await platform::WaitForSeconds{delaySeconds};
  if (notice->_showing != showing) co_return;
  auto& transform = notice->GetTransform();
  // A shrink still running from an earlier notice would hide this one.
  platform::Tweens().Kill(transform);
  transform.SetLocalScale(Vector3::One());
  notice->_lockedText->SetActive(notice->_text == notice->_lockedText);
  notice->_openedText->SetActive(notice->_text == notice->_openedText);
  notice->GetGameObject().SetActive(true);
  co_await platform::WaitForSeconds{seconds};
  if (notice->_showing != showing) co_return;
  platform::GameObject* object = &notice->GetGameObject();
  platform::Tweens().DoScale(transform, 0.0f, SHRINKSECONDS).OnComplete([object] {
    object->SetActive(false);
  });
}
