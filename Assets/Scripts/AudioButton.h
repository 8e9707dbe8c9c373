#pragma once

#include <array>
#include <string_view>

#include "ButtonBase.h"
#include "Event.h"
#include "Ui.h"

// Toggles the sound; its icon shows whether the sound is on or off.
class AudioButton : public ButtonBase {
 public:
  struct SceneFields {
    std::array<platform::Sprite, 2> sprites;  // 0: sound on, 1: sound off
    platform::Image* icon = nullptr;
  };

  explicit AudioButton(SceneFields fields);

  // "on" or "off", exactly as the settings keep them; any other text leaves the icon alone.
  void SetActivity(std::string_view state);

 private:
  std::array<platform::Sprite, 2> _sprites;
  platform::Image* _icon;

 public:
  Event<> AudioButtonPressed;

 protected:
  void ToDo() override;
};
