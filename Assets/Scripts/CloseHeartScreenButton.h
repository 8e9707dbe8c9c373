#pragma once

#include "ButtonBase.h"
#include "Event.h"

// Closes the hearts screen.
class CloseHeartScreenButton : public ButtonBase {
 public:
  Event<> CloseHeartScreenButtonPressed;

 protected:
  void ToDo() override;
};
