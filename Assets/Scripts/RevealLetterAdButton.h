#pragma once

#include "ButtonBase.h"
#include "Event.h"

// Asks for a rewarded video that reveals a letter.
class RevealLetterAdButton : public ButtonBase {
 public:
  Event<> RevealLetterAdButtonPressed;

 protected:
  void ToDo() override;
};
