#pragma once

#include "ButtonBase.h"
#include "Event.h"

// Plays the lost level again.
class RestartButton : public ButtonBase {
 public:
  Event<> RestartButtonPressed;

 protected:
  void ToDo() override;
};
