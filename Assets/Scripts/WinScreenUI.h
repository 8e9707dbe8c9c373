#pragma once

#include <string>

#include "Scene.h"
#include "Ui.h"

// The win pop-up: a frame that grows in and shows the solved phrase.
class WinScreenUI : public platform::Component {
 public:
  struct SceneFields {
    platform::Transform* winScreenFrame = nullptr;
    platform::Text* phraseText = nullptr;
  };

  explicit WinScreenUI(SceneFields fields);

  void ShowWinScreen(const std::u16string& text);

 private:
  platform::Transform* _winScreenFrame;
  platform::Text* _phraseText;
};
