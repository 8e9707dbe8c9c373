#include "HintButton.h"

void HintButton::ToDo() {
  HintButtonPressed.Raise();
}
