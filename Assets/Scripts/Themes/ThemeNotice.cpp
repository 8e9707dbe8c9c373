#include "ThemeNotice.h"

#include "NoticeMotion.h"
#include "SceneFieldCheck.h"

namespace {
constexpr float LOCKEDSECONDS = 3.0f;
constexpr float OPENEDSECONDS = 4.0f;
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
  notice->_lockedText->SetActive(notice->_text == notice->_lockedText);
  notice->_openedText->SetActive(notice->_text == notice->_openedText);
  NoticeMotion::ShowAfresh(notice->GetGameObject());
  co_await platform::WaitForSeconds{seconds};
  if (notice->_showing != showing) co_return;
  NoticeMotion::ShrinkAway(notice->GetGameObject());
}
