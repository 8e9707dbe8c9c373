#pragma once

#include "ButtonBase.h"
#include "Event.h"

// Closes the hint screen.
class CloseHintScreenButton : public ButtonBase {
 public:
  Event<> CloseHintScreenButtonPressed;

 protected:
  void ToDo() override;
};
