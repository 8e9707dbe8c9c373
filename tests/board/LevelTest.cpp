#include "BoardFixture.h"
#include "GameTypes.h"
#include "KeyValueStore.h"
#include "Level.h"
#include "ThemeCard.h"

namespace {

TEST_F(BoardTest, LevelAssetIsFoundByThemeAndNumber) {
  EXPECT_EQ(Level::AssetPath(ThemeType::Animals, 10), "Levels/Animals/Level10");
  EXPECT_EQ(Level::AssetPath(ThemeType::Food, 3), "Levels/Food/Level3");
  EXPECT_EQ(Level::AssetPath(ThemeType::Countries, 12), "Levels/Countries/Level12");
  Level level;
  EXPECT_FALSE(level.LevelInfo().has_value());
  level.LoadLevel(ThemeType::Animals, 10);
  ASSERT_TRUE(level.LevelInfo().has_value());
  EXPECT_EQ(level.LevelInfo()->AbsoluteNumber(), 10);
  EXPECT_EQ(level.LevelInfo()->RuText(), u"СЛОН ПЬЕТ ВОДУ");
  level.LoadLevel(ThemeType::Animals, 7);
  ASSERT_TRUE(level.LevelInfo().has_value());
  EXPECT_EQ(level.LevelInfo()->AbsoluteNumber(), 7);
}

TEST_F(BoardTest, LevelLoadsForTheThemeCardsCurrentLevel) {
  const auto data = engine.Assets().Load<ThemeCardData>("Themes/Animals");
  ASSERT_TRUE(data.has_value());
  ThemeCard card(ThemeCard::SceneFields{*data, nullptr});
  engine.Store().SetInt("CardLevelAnimals", 10);
  card.LoadCurrentLevel();
  Level level;
  level.LoadLevel(card);
  ASSERT_TRUE(level.LevelInfo().has_value());
  EXPECT_EQ(level.LevelInfo()->AbsoluteNumber(), 10);
  EXPECT_EQ(level.Mistakes(), 0);
}

TEST_F(BoardTest, MissingLevelAssetLeavesTheLevelEmptyWithOneLine) {
  Level level;
  level.LoadLevel(ThemeType::Animals, 7);
  const std::size_t before = LogLines().size();
  level.LoadLevel(ThemeType::Animals, 99);
  EXPECT_FALSE(level.LevelInfo().has_value());
  EXPECT_EQ(LogLines().size(), before + 1);
  EXPECT_EQ(LogLines().back(), "Level asset Levels/Animals/Level99 is missing");
}

TEST_F(BoardTest, MalformedLevelAssetIsReportedOnceByTheLoader) {
  Level level;
  const std::size_t before = LogLines().size();
  level.LoadLevel(ThemeType::Animals, 3);
  EXPECT_FALSE(level.LevelInfo().has_value());
  ASSERT_EQ(LogLines().size(), before + 1);
  EXPECT_NE(LogLines().back().find("Level3.json"), std::string::npos) << LogLines().back();
}

TEST_F(BoardTest, MistakesCountUpAndReset) {
  Level level;
  EXPECT_EQ(level.MakeMistake(), 1);
  EXPECT_EQ(level.MakeMistake(), 2);
  EXPECT_EQ(level.MakeMistake(), 3);
  EXPECT_EQ(level.Mistakes(), 3);
  level.ResetMistakes();
  EXPECT_EQ(level.Mistakes(), 0);
  EXPECT_EQ(level.MakeMistake(), 1);
  // The next preparation of the same level starts from nothing.
  Level next;
  next.LoadLevel(ThemeType::Animals, 10);
  EXPECT_EQ(next.Mistakes(), 0);
  EXPECT_EQ(next.LevelInfo()->AbsoluteNumber(), 10);
}

}  // namespace
