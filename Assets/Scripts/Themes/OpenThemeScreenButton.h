#pragma once

#include "ButtonBase.h"
#include "Event.h"

// Opens the choice of theme from the menu.
class OpenThemeScreenButton : public ButtonBase {
 public:
  Event<> OpenThemeScreenPressed;

 protected:
  void ToDo() override;
};
