#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "GameTypes.h"
#include "HeadlessGame.h"
#include "Level.h"
#include "Utf.h"

// The assembled game of HeadlessGame as a test fixture, with the steps and looks that the
// end-to-end tests share.
class GameFixture : public ::testing::Test, protected HeadlessGame {
 protected:
  // Game time, not the test's own Run.
  using HeadlessGame::Run;

  template <typename Button>
  void TapButton(std::size_t index = 0) {
    const auto buttons = engine->GetScene().FindComponents<Button>();
    ASSERT_LT(index, buttons.size());
    Tap(buttons[index]->GetTransform());
  }
  // The first button of its kind that is on screen, for buttons that stand on several screens.
  template <typename Button>
  void TapShownButton() {
    for (Button* button : engine->GetScene().FindComponents<Button>()) {
      if (button->GetGameObject().ActiveInHierarchy()) return Tap(button->GetTransform());
    }
    FAIL() << "no button of that kind is on screen";
  }
  void TapCell(const LetterBox& cell) { Tap(cell.GetTransform()); }
  void PressKey(char16_t letter) {
    KeyboardKey* key = KeyOf(letter);
    ASSERT_NE(key, nullptr);
    Tap(key->GetTransform());
  }

  // From the menu (after the loading screen) to the game screen.
  void StartLevelFromMenu() {
    Run(2.3f);
    TapButton<StartLevelMenuButton>();
    Run(2.3f);
  }

  bool Shown(std::string_view screen) const {
    for (const auto& [name, object] : game.screens) {
      if (name == screen) return object != nullptr && object->ActiveInHierarchy();
    }
    return false;
  }
  KeyboardKey* KeyOf(char16_t letter) const {
    for (const auto& [keyLetter, key] : game.keyboard->KeyboardValues()) {
      if (keyLetter == letter) return key;
    }
    return nullptr;
  }
  std::vector<LetterBox*> EmptyCells() const {
    std::vector<LetterBox*> cells;
    for (LetterBox* cell : game.phraseField->AllLetterBoxes()) {
      if (cell->State() == LetterBoxState::Empty) cells.push_back(cell);
    }
    return cells;
  }
  // Fills every open cell with its own letter, through taps on the cell and on its key.
  void SolveBoard() { FillCells(EmptyCells()); }
  void FillCells(const std::vector<LetterBox*>& cells) {
    for (LetterBox* cell : cells) {
      TapCell(*cell);
      PressKey(cell->Letter());
    }
  }
  // Selects the first open cell and presses a shown key of another letter.
  void MakeMistake() {
    const std::vector<LetterBox*> cells = EmptyCells();
    ASSERT_FALSE(cells.empty());
    TapCell(*cells.front());
    for (const auto& [letter, key] : game.keyboard->KeyboardValues()) {
      if (letter != cells.front()->Letter() && key->GetGameObject().ActiveInHierarchy() &&
          key->IsInteractable) {
        Tap(key->GetTransform());
        return;
      }
    }
    FAIL() << "no key of another letter can be pressed";
  }
  // Three mistakes, and the lose screen after its wait.
  void LoseTheLevel() {
    for (int mistake = 0; mistake < 3; ++mistake) MakeMistake();
    Run(0.5f);
    ASSERT_TRUE(Shown("lose"));
  }
  // Every key that can be pressed now.
  std::vector<char16_t> PressableKeys() const {
    std::vector<char16_t> letters;
    for (const auto& [letter, key] : game.keyboard->KeyboardValues()) {
      if (key->IsInteractable) letters.push_back(letter);
    }
    return letters;
  }
  // The tutorial is already behind the player, so keys are not blocked.
  void SkipTutorial() { store.SetInt("Tutorial step", 7); }
  // A player past the tutorial and the theme lock, on the given level of the given theme.
  void PresetLevel(const std::string& theme, int level) {
    SkipTutorial();
    store.SetInt("CardLevelCountries", 6);
    store.SetString("Theme", theme);
    store.SetInt("CardLevel" + theme, level);
  }

  // The first scene object of that name, and the labels of every object of that name.
  platform::GameObject* Object(std::string_view name) const {
    return engine->GetScene().FindObject(name);
  }
  std::vector<platform::Text*> Labels(std::string_view name) const {
    std::vector<platform::Text*> labels;
    for (platform::GameObject* object : engine->GetScene().AllObjects()) {
      auto* label = object->Name() == name ? object->GetComponent<platform::Text>() : nullptr;
      if (label != nullptr) labels.push_back(label);
    }
    return labels;
  }
  // The label at "Object/Child/..." under the first object of the leading name.
  std::string LabelText(std::string_view path) const {
    const auto slash = path.find('/');
    platform::GameObject* top = Object(path.substr(0, slash));
    platform::GameObject* object =
        top && slash != std::string_view::npos ? top->FindChild(path.substr(slash + 1)) : top;
    auto* label = object ? object->GetComponent<platform::Text>() : nullptr;
    return label ? label->GetText() : "<no label at " + std::string(path) + ">";
  }
  ThemeCard& CardOf(ThemeType theme) const {
    for (ThemeCard* card : game.themeCards) {
      if (card->ThemeType() == theme) return *card;
    }
    throw std::logic_error("no card for the theme");
  }
  // The board as the player reads it: the letter of every cell of the phrase, top to bottom, and
  // the number each letter shows.
  std::u16string BoardLetters() const {
    std::u16string letters;
    for (const LetterBox* cell : game.phraseField->AllLetterBoxes()) {
      if (cell->State() != LetterBoxState::Hidden) letters += cell->Letter();
    }
    return letters;
  }
  std::map<char16_t, int> LetterNumbers() const {
    std::map<char16_t, int> numbers;
    for (const LetterBox* cell : game.phraseField->AllLetterBoxes()) {
      if (cell->State() != LetterBoxState::Hidden) numbers[cell->Letter()] = cell->Number();
    }
    return numbers;
  }
  // A level as its asset reads, loaded apart from the game's own level, and the letters of a
  // phrase as the board lays them out, without the spaces.
  static LevelInfo AssetOf(ThemeType theme, int number) {
    Level level;
    level.LoadLevel(theme, number);
    return level.LevelInfo().value();
  }
  static std::string PhraseLetters(std::u16string phrase) {
    std::erase(phrase, u' ');
    return platform::Utf16ToUtf8(phrase);
  }
  bool LogHas(std::string_view line) const {
    return std::find(logLines.begin(), logLines.end(), line) != logLines.end();
  }

  int Hearts() const { return game.gameController->Hearts()->HeartNumber(); }
  int LevelNumber() const {
    return game.gameController->CurrentLevel()->LevelInfo()->AbsoluteNumber();
  }
  std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }
};
