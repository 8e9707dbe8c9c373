#include "CloseSettingsScreen.h"

void CloseSettingsScreen::ToDo() {
  CloseSettingsScreenPressed.Raise();
}
