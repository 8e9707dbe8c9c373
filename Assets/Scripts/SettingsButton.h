#pragma once

#include "ButtonBase.h"
#include "Event.h"

// Opens the settings screen.
class SettingsButton : public ButtonBase {
 public:
  Event<> SettingsButtonPressed;

 protected:
  void ToDo() override;
};
