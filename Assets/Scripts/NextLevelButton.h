#pragma once

#include "ButtonBase.h"
#include "Event.h"

// Goes on to the next level from the win screen.
class NextLevelButton : public ButtonBase {
 public:
  Event<> NextLevelButtonPressed;

 protected:
  void ToDo() override;
};
