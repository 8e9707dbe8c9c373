#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Engine.h"
#include "GameScene.h"
#include "KeyValueStore.h"
#include "Level.h"
#include "Utf.h"

// The assembled game on the headless engine, as scripted play runs it, with the store, the wall
// clock and the system language kept outside the engine, so that a restarted game reads what the
// last one wrote and sees the same clock.
class GameFixture : public ::testing::Test {
 protected:
  static constexpr float FRAME = 1.0f / 60.0f;

  // The engine's teardown still logs and reports, into the fixture's lists.
  ~GameFixture() override { Quit(); }

  // The application starts: scene creation, start phase, first focus gain.
  void Start() {
    platform::EngineParts parts = platform::HeadlessParts(seed);
    parts.adOverlay = adOverlay;
    parts.store = StoreOfTheGame();
    parts.clock = std::make_unique<platform::ClockReference>(clock);
    parts.system = std::make_unique<platform::FixedSystemInfo>(systemLanguage);
    auto log = std::make_unique<platform::MemoryLog>();
    log->listener = [this](std::string_view line) { logLines.emplace_back(line); };
    parts.log = std::move(log);
    if (frontEndParts) frontEndParts(parts);
    engine = std::make_unique<platform::Engine>(std::move(parts));
    engine->Analytics().EventReported.Add(
        [this](const std::string& text) { events.push_back(text); });
    engine->Start([this](platform::Scene& scene) { game = GameScene::Build(scene); });
  }
  // The store the game runs on: the fixture's own, through a reference.
  virtual std::unique_ptr<platform::IKeyValueStore> StoreOfTheGame() {
    return std::make_unique<platform::StoreReference>(store);
  }
  // Focus lost, then teardown.
  void Quit() {
    engine.reset();
    game = GameScene{};
  }
  void Restart() {
    Quit();
    Start();
  }

  // Game time and wall clock pass together, a frame at a time.
  void Run(float seconds) {
    const int frames = static_cast<int>(seconds / FRAME + 0.5f);
    for (int frame = 0; frame < frames; ++frame) {
      clock.AdvanceSeconds(FRAME);
      engine->Frame(FRAME);
    }
  }
  // The player leaves the game for a while: only the wall clock moves.
  void Away(double minutes) {
    engine->SetFocus(false);
    clock.AdvanceSeconds(minutes * 60.0);
    engine->SetFocus(true);
  }

  // A finger on the centre of the object, through the same hit-testing as a player's.
  void Tap(const platform::Transform& target) {
    const Vector3 centre = target.Position();
    engine->QueuePointer(platform::PointerAction::Down, {centre.x, centre.y});
    engine->QueuePointer(platform::PointerAction::Up, {centre.x, centre.y});
    Run(FRAME);
  }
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

  // A front end's renderer or audio for the engine's parts.
  std::function<void(platform::EngineParts&)> frontEndParts;
  std::uint64_t seed = 7;
  bool adOverlay = false;  // the ad layer a player with a screen sees and taps
  platform::SystemLanguage systemLanguage = platform::SystemLanguage::English;
  platform::MemoryStore store;
  platform::ManualClock clock{platform::TicksFromCivil({2026, 1, 1, 12, 0, 0}), 0};
  std::unique_ptr<platform::Engine> engine;
  GameScene game;
  std::vector<std::string> events;
  std::vector<std::string> logLines;
};
