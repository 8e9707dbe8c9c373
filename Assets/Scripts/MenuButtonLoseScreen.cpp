#include "MenuButtonLoseScreen.h"

void MenuButtonLoseScreen::ToDo() {
  MenuButtonLoseScreenPressed.Raise();
}
