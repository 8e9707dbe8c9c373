#include "NextLevelButton.h"

void NextLevelButton::ToDo() {
  NextLevelButtonPressed.Raise();
}
