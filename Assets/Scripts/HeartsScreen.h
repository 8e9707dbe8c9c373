#pragma once

#include "Scene.h"
#include "Types.h"
#include "Ui.h"

// The hearts pop-up: the number of hearts and a bar that fills as the next heart regenerates.
class HeartsScreen : public platform::Component {
 public:
  struct SceneFields {
    platform::Text* heartsNumberText = nullptr;
    platform::Image* slider = nullptr;
  };

  explicit HeartsScreen(SceneFields fields);

  void UpdateSliderValue(int currentMinutes);
  void UpdateHeartsNumber(int currentHearts);
  // Flashes the number in `color` with a punch; the number gets its colour back when it ends.
  void PunchHeartText(Color color);

 private:
  const float _sliderMaxValue = 60.0f;
  platform::Text* _heartsNumberText;
  platform::Image* _slider;
};
