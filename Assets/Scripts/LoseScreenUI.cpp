#include "LoseScreenUI.h"

#include "Audio.h"
#include "PopUpFrame.h"
#include "SceneFieldCheck.h"

LoseScreenUI::LoseScreenUI(SceneFields fields) : _loseScreenFrame(fields.loseScreenFrame) {}

void LoseScreenUI::ShowLoseScreen() {
  platform::PlayEffect(platform::SoundEffect::Lose);
  if (!IsSceneFieldSet(_loseScreenFrame, "LoseScreenUI", "_loseScreenFrame")) return;
  GrowPopUpFrame(*_loseScreenFrame);
}
