#pragma once

#include "ButtonBase.h"
#include "Event.h"

// Continues a lost level after a rewarded video; pulses while the lose screen shows it.
class ContinueButtonLoseScreen : public ButtonBase {
 public:
  Event<> ContinueButtonLosePressed;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  void ToDo() override;
};
