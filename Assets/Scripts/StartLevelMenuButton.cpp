#include "StartLevelMenuButton.h"

void StartLevelMenuButton::ToDo() {
  StartLevelMenuButtonPressed.Raise();
}
