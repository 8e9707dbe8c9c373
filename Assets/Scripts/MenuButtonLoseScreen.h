#pragma once

#include "ButtonBase.h"
#include "Event.h"

// Returns to the menu from the lose screen.
class MenuButtonLoseScreen : public ButtonBase {
 public:
  Event<> MenuButtonLoseScreenPressed;

 protected:
  void ToDo() override;
};
