#pragma once

#include "ButtonBase.h"
#include "Event.h"

// Returns to the menu from the win screen.
class MenuButtonWinScreen : public ButtonBase {
 public:
  Event<> MenuButtonWinScreenPressed;

 protected:
  void ToDo() override;
};
