#pragma once

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "Audio.h"
#include "GameController.h"
#include "Keyboard.h"
#include "PhraseField.h"
#include "Scene.h"
#include "ThemeCard.h"
#include "TutorialController.h"
#include "TypedInput.h"
#include "UIController.h"

// The whole game scene for a phone held upright: the screens and pop-ups, the board on the game
// screen, the keyboard under it, the theme cards on the themes pop-up, the tutorial over the game
// screen, the audio source and the game controller that wires them together.
struct GameScene {
  // The screens and pop-ups by the names scripted play prints, in that order.
  static constexpr std::array<std::string_view, 10> SCREENNAMES{
      "loading",  "menu",   "game", "hint", "hearts",
      "settings", "themes", "win",  "lose", "comingsoon"};

  GameController* gameController = nullptr;
  UIController* uiController = nullptr;
  PhraseField* phraseField = nullptr;
  Keyboard* keyboard = nullptr;
  TutorialController* tutorialController = nullptr;  // destroyed at start-up once finished
  platform::AudioSource* audioSource = nullptr;
  std::vector<ThemeCard*> themeCards;
  std::vector<std::pair<std::string_view, platform::GameObject*>> screens;

  static GameScene Build(platform::Scene& scene);

  // The keys a physical keyboard types at and the pop-ups' close buttons that Escape presses.
  platform::TypedInput::Targets TypingTargets(const platform::Scene& scene) const;
};
