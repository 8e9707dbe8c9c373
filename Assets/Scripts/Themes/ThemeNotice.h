#pragma once

#include "Routine.h"
#include "Scene.h"

// A short notice over the theme button: what opens the locked themes, and, the run they open,
// that they are open. It shows for a few seconds and shrinks away; a new one starts afresh.
class ThemeNotice : public platform::Component {
 public:
  struct SceneFields {
    platform::GameObject* lockedText = nullptr;
    platform::GameObject* openedText = nullptr;
  };

  explicit ThemeNotice(SceneFields fields);

  void ShowLocked();
  // `delaySeconds`: the menu it stands on is still arriving behind the loading screen.
  void ShowOpened(float delaySeconds);

 private:
  void Show(platform::GameObject* text, float delaySeconds, float seconds);
  static platform::Routine ShowFor(ThemeNotice* notice, int showing, float delaySeconds,
                                   float seconds);

  platform::GameObject* _lockedText;
  platform::GameObject* _openedText;
  platform::GameObject* _text = nullptr;
  // Counts the notices shown: the wait of an earlier one leaves a later one alone.
  int _showing = 0;
};
