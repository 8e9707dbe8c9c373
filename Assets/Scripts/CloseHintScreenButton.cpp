#include "CloseHintScreenButton.h"

void CloseHintScreenButton::ToDo() {
  CloseHintScreenButtonPressed.Raise();
}
