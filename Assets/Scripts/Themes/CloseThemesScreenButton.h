#pragma once

#include "ButtonBase.h"
#include "Event.h"

// Closes the themes screen; the screen itself listens.
class CloseThemesScreenButton : public ButtonBase {
 public:
  Event<> CloseButtonPressed;

 protected:
  void ToDo() override;
};
