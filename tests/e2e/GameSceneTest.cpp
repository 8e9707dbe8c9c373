#include "GameFixture.h"

namespace {

using GameSceneTest = GameFixture;

TEST_F(GameSceneTest, EveryScreenIsFoundAndTheMenuFollowsTheLoadingScreen) {
  Start();
  for (const auto& [name, object] : game.screens) EXPECT_NE(object, nullptr) << name;
  EXPECT_TRUE(Shown("loading"));
  EXPECT_FALSE(Shown("menu"));
  Run(2.3f);
  EXPECT_FALSE(Shown("loading"));
  EXPECT_TRUE(Shown("menu"));
}

TEST_F(GameSceneTest, TheFirstLevelIsBuiltAtStartUpAndWaitsUnsolved) {
  Start();
  ASSERT_NE(game.gameController->CurrentLevel(), nullptr);
  ASSERT_TRUE(game.gameController->CurrentLevel()->LevelInfo().has_value());
  EXPECT_EQ(LevelNumber(), 1);
  EXPECT_FALSE(game.phraseField->IsSolved());
  EXPECT_FALSE(EmptyCells().empty());
}

TEST_F(GameSceneTest, StartingTheLevelShowsTheGameScreenWithTheTutorial) {
  Start();
  StartLevelFromMenu();
  EXPECT_TRUE(Shown("game"));
  EXPECT_FALSE(Shown("menu"));
  ASSERT_NE(game.gameController->Tutorial(), nullptr);
  EXPECT_EQ(game.gameController->Tutorial()->TutorialStep(), 1);
}

TEST_F(GameSceneTest, TheFirstLevelIsWonThroughTheTutorialAndTheNextOneWaitsBehindTheWinScreen) {
  Start();
  StartLevelFromMenu();
  SolveBoard();
  Run(0.5f);
  EXPECT_TRUE(Shown("win"));
  EXPECT_EQ(game.gameController->Tutorial(), nullptr);
  EXPECT_EQ(store.GetInt("Tutorial step"), 7);
  EXPECT_EQ(store.GetInt("CardLevelCountries"), 2);
  EXPECT_EQ(LevelNumber(), 2);
  const std::vector<std::string> expected{
      "StartCountrieslevel 1",  "Tutor step 1 completed", "Tutor step 2 completed",
      "Tutor step 3 completed", "Tutor step 4 completed", "Tutor step 5 completed",
      "Tutor step 6 completed", "Tutor step 7 completed", "CompleteCountrieslevel 1"};
  EXPECT_EQ(events, expected);
}

}  // namespace
