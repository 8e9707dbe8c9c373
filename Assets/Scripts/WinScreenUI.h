#pragma once

#include <string>
#include <vector>

#include "Routine.h"
#include "Scene.h"
#include "Types.h"
#include "Ui.h"

// The win pop-up: a frame that grows in and shows the solved phrase, while a burst of stars flies
// out from behind its title and fades.
class WinScreenUI : public platform::Component {
 public:
  struct SceneFields {
    platform::Transform* winScreenFrame = nullptr;
    platform::Text* phraseText = nullptr;
    // Each star stands where its flight ends; optional.
    std::vector<platform::Image*> stars;
  };

  explicit WinScreenUI(SceneFields fields);

  void ShowWinScreen(const std::u16string& text);
  // Whether the stars of the last win are still in flight.
  bool IsBursting() const { return _burstRunning; }

 private:
  struct Star {
    platform::Image* image;
    Vector3 from;
    Vector3 to;
    Color color;
  };
  platform::Routine Burst(int burst);
  void PlaceStars(float share);

  platform::Transform* _winScreenFrame;
  platform::Text* _phraseText;
  std::vector<Star> _stars;
  int _bursts = 0;  // a burst still flying gives way to a later one
  bool _burstRunning = false;
};
