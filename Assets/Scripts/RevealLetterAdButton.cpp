#include "RevealLetterAdButton.h"

void RevealLetterAdButton::ToDo() {
  RevealLetterAdButtonPressed.Raise();
}
