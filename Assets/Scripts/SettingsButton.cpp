#include "SettingsButton.h"

void SettingsButton::ToDo() {
  SettingsButtonPressed.Raise();
}
