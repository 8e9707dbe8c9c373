#include "PlusHeartButton.h"

void PlusHeartButton::ToDo() {
  PlusHeartClicked.Raise();
}
