#include "GameFixture.h"

namespace {

using FirstRunTest = GameFixture;

// A first run from an empty store: the language follows the system, the sound is on, level 1 of
// Countries waits with five hearts, the other themes are locked, and every setting is stored.
TEST_F(FirstRunTest, AnEmptyStoreStartsOnTheFirstCountriesLevelWithEverySettingStored) {
  systemLanguage = platform::SystemLanguage::Ukrainian;
  Start();
  Run(2.3f);
  EXPECT_TRUE(Shown("menu"));
  EXPECT_EQ(store.GetString("Language"), "Russian");
  EXPECT_EQ(store.GetString("Sound"), "on");
  EXPECT_EQ(store.GetString("Theme"), "Countries");
  EXPECT_EQ(store.GetInt("CardLevelCountries"), 1);
  EXPECT_EQ(store.GetInt("Tutorial step"), 1);
  EXPECT_EQ(Hearts(), 5);
  EXPECT_EQ(LevelNumber(), 1);
  EXPECT_TRUE(game.gameController->IsThemeLocked());
}

}  // namespace
