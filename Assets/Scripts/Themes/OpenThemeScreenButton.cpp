#include "OpenThemeScreenButton.h"

void OpenThemeScreenButton::ToDo() {
  OpenThemeScreenPressed.Raise();
}
