#pragma once

#include "ButtonBase.h"
#include "Event.h"

// Opens the hearts screen from the heart counter.
class PlusHeartButton : public ButtonBase {
 public:
  Event<> PlusHeartClicked;

 protected:
  void ToDo() override;
};
