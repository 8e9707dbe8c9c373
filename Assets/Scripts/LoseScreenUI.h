#pragma once

#include "Scene.h"

// The lose pop-up: a frame that grows in.
class LoseScreenUI : public platform::Component {
 public:
  struct SceneFields {
    platform::Transform* loseScreenFrame = nullptr;
  };

  explicit LoseScreenUI(SceneFields fields);

  void ShowLoseScreen();

 private:
  platform::Transform* _loseScreenFrame;
};
