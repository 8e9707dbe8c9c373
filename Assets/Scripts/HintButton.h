#pragma once

#include "ButtonBase.h"
#include "Event.h"

// Opens the hint screen during play.
class HintButton : public ButtonBase {
 public:
  Event<> HintButtonPressed;

 protected:
  void ToDo() override;
};
