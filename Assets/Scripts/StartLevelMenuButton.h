#pragma once

#include "ButtonBase.h"
#include "Event.h"

// Starts the current level from the menu.
class StartLevelMenuButton : public ButtonBase {
 public:
  Event<> StartLevelMenuButtonPressed;

 protected:
  void ToDo() override;
};
