#pragma once

#include <array>

#include "ButtonBase.h"
#include "Event.h"
#include "Ui.h"

// Asks for a rewarded video that grants a heart; faded and unusable while the hearts are full.
class WatchADHeartScreen : public ButtonBase {
 public:
  struct SceneFields {
    std::array<platform::Image*, 2> images{};  // 0: body, 1: icon
  };

  explicit WatchADHeartScreen(SceneFields fields);

  void MakeCommon();
  void MakeEmpty();

 private:
  std::array<platform::Image*, 2> _images;

 public:
  Event<> WatchAdHeartScreenButtonPressed;

 private:
  Color _baseColor{46.0f / 255.0f, 253.0f / 255.0f, 28.0f / 255.0f, 1.0f};
  Color _baseColorIcon{1.0f, 1.0f, 1.0f, 1.0f};
  float _alphaFade = 0.25f;

 protected:
  void ToDo() override;
};
