#include <gtest/gtest.h>

#include "Engine.h"
#include "GameScene.h"
#include "KeyValueStore.h"
#include "Utf.h"

namespace {

class GameSceneTest : public ::testing::Test {
 protected:
  GameSceneTest() : engine(platform::HeadlessParts(7)) {}

  void StartGame() {
    engine.Start([this](platform::Scene& scene) { game = GameScene::Build(scene); });
  }
  void Run(float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f + 0.5f); ++frame) {
      engine.Frame(1.0f / 60.0f);
    }
  }
  void Tap(const platform::Transform& target) {
    const Vector3 centre = target.Position();
    engine.QueuePointer(platform::PointerAction::Down, {centre.x, centre.y});
    engine.QueuePointer(platform::PointerAction::Up, {centre.x, centre.y});
    engine.Frame(1.0f / 60.0f);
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
  // Fills every open cell with its own letter, through taps on the cell and on its key.
  void SolveBoard() {
    for (const LettersLine* line : game.phraseField->LettersLines()) {
      for (LetterBox* cell : line->LetterBoxes()) {
        if (cell->State() != LetterBoxState::Empty) continue;
        Tap(cell->GetTransform());
        Tap(KeyOf(cell->Letter())->GetTransform());
      }
    }
  }
  void StartLevel() {
    Run(2.3f);
    Tap(engine.GetScene().FindComponents<StartLevelMenuButton>().front()->GetTransform());
    Run(2.3f);
  }
  platform::Engine engine;
  GameScene game;
};

TEST_F(GameSceneTest, TheFirstLevelIsWonThroughTheTutorialAndTheNextOneWaitsBehindTheWinScreen) {
  std::vector<std::string> events;
  engine.Analytics().EventReported.Add([&](const std::string& text) { events.push_back(text); });
  StartGame();
  StartLevel();
  SolveBoard();
  Run(0.5f);
  EXPECT_TRUE(Shown("win"));
  EXPECT_EQ(game.gameController->Tutorial(), nullptr);
  EXPECT_EQ(engine.Store().GetInt("Tutorial step"), 7);
  EXPECT_EQ(engine.Store().GetInt("CardLevelCountries"), 2);
  EXPECT_EQ(game.gameController->CurrentLevel()->LevelInfo()->AbsoluteNumber(), 2);
  const std::vector<std::string> expected{
      "StartCountrieslevel 1",  "Tutor step 1 completed", "Tutor step 2 completed",
      "Tutor step 3 completed", "Tutor step 4 completed", "Tutor step 5 completed",
      "Tutor step 6 completed", "Tutor step 7 completed", "CompleteCountrieslevel 1"};
  EXPECT_EQ(events, expected);
}

TEST_F(GameSceneTest, EveryScreenIsFoundAndTheMenuFollowsTheLoadingScreen) {
  StartGame();
  for (const auto& [name, object] : game.screens) EXPECT_NE(object, nullptr) << name;
  EXPECT_TRUE(Shown("loading"));
  EXPECT_FALSE(Shown("menu"));
  Run(2.3f);
  EXPECT_FALSE(Shown("loading"));
  EXPECT_TRUE(Shown("menu"));
}

TEST_F(GameSceneTest, FirstRunWritesTheStoredSettingsAndBuildsTheFirstLevel) {
  StartGame();
  auto& store = engine.Store();
  EXPECT_EQ(store.GetString("Language"), "English");
  EXPECT_EQ(store.GetString("Sound"), "on");
  EXPECT_EQ(store.GetString("Theme"), "Countries");
  EXPECT_EQ(store.GetInt("Saved hearts"), 5);
  EXPECT_EQ(store.GetInt("Tutorial step"), 1);
  EXPECT_EQ(store.GetInt("CardLevelCountries"), 1);
  ASSERT_NE(game.gameController->CurrentLevel(), nullptr);
  ASSERT_TRUE(game.gameController->CurrentLevel()->LevelInfo().has_value());
  EXPECT_EQ(game.gameController->CurrentLevel()->LevelInfo()->AbsoluteNumber(), 1);
  EXPECT_FALSE(game.phraseField->IsSolved());
}

TEST_F(GameSceneTest, StartingTheLevelShowsTheGameScreenWithTheTutorial) {
  StartGame();
  Run(2.3f);
  auto* start = engine.GetScene().FindComponents<StartLevelMenuButton>().front();
  Tap(start->GetTransform());
  Run(2.3f);
  EXPECT_TRUE(Shown("game"));
  EXPECT_FALSE(Shown("menu"));
  ASSERT_NE(game.gameController->Tutorial(), nullptr);
  EXPECT_EQ(game.gameController->Tutorial()->TutorialStep(), 1);
}

}  // namespace
