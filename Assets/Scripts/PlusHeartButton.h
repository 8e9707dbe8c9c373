#pragma once

#include "ButtonBase.h"
#include "Event.h"

// Opens the hearts screen from the heart counter.
class PlusHeartButton : public ButtonBase {
 public:
  Event<> PlusHeartClicked;

  // Beats for a few seconds, to show the way to a heart when a level cannot start without one.
  void Pulse();
  void StopPulse();

 protected:
  void ToDo() override;
};
