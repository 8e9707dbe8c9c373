#include "WinScreenUI.h"

#include "Audio.h"
#include "PopUpFrame.h"
#include "SceneFieldCheck.h"
#include "Utf.h"

WinScreenUI::WinScreenUI(SceneFields fields)
    : _winScreenFrame(fields.winScreenFrame), _phraseText(fields.phraseText) {}

void WinScreenUI::ShowWinScreen(const std::u16string& text) {
  platform::PlayEffect(platform::SoundEffect::Win);
  if (IsSceneFieldSet(_winScreenFrame, "WinScreenUI", "_winScreenFrame")) {
    GrowPopUpFrame(*_winScreenFrame);
  }
  if (IsSceneFieldSet(_phraseText, "WinScreenUI", "_phraseText")) {
    _phraseText->SetText(platform::Utf16ToUtf8(text));
  }
}
