#include "CloseThemesScreenButton.h"

void CloseThemesScreenButton::ToDo() {
  CloseButtonPressed.Raise();
}
