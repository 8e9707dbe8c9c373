#include "MenuButtonWinScreen.h"

void MenuButtonWinScreen::ToDo() {
  MenuButtonWinScreenPressed.Raise();
}
