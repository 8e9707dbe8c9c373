#include "RestartButton.h"

void RestartButton::ToDo() {
  RestartButtonPressed.Raise();
}
