#pragma once

#include "ButtonBase.h"
#include "Event.h"

// Closes the settings screen.
class CloseSettingsScreen : public ButtonBase {
 public:
  Event<> CloseSettingsScreenPressed;

 protected:
  void ToDo() override;
};
