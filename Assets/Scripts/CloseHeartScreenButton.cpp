#include "CloseHeartScreenButton.h"

void CloseHeartScreenButton::ToDo() {
  CloseHeartScreenButtonPressed.Raise();
}
