#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "TempFolder.h"

namespace {

class TextsTest : public GameFixture {
 protected:
  std::vector<std::string> TextLines() const {
    std::vector<std::string> lines;
    for (const std::string& line : logLines) {
      if (line.find("/Texts/") != std::string::npos) lines.push_back(line);
    }
    return lines;
  }
};

class EveryTextTest : public TextsTest, public ::testing::WithParamInterface<const char*> {};

// Every text the game asks for is in the tables: the first run through the tutorial to the win,
// the pop-ups of the menu and the test ads, in either language, log no missing text.
TEST_P(EveryTextTest, EveryTextTheGameShowsIsInTheTable) {
  const std::string language = GetParam();
  const char16_t tutorialLetter = language == "Russian" ? u'\u0418' : u'I';
  store.SetString("Language", language);
  adOverlay = true;
  Start();
  Run(2.3f);
  TapButton<SettingsButton>();
  TapButton<CloseSettingsScreen>();
  TapShownButton<PlusHeartButton>();
  TapButton<CloseHeartScreenButton>();
  StartLevelFromMenu();
  for (LetterBox* cell : game.phraseField->ShowLetterBoxesByLetter(tutorialLetter)) {
    TapCell(*cell);
    PressKey(tutorialLetter);
  }
  SolveBoard();
  Run(0.5f);
  EXPECT_TRUE(Shown("win"));
  EXPECT_EQ(TextLines(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, EveryTextTest, ::testing::Values("Russian", "English"));

// A text the table lacks shows its key where it would be, logged in one line, and the game goes
// on as before.
TEST_F(TextsTest, ATextMissingFromATableShowsItsKey) {
  const TempFolder folder;
  std::filesystem::copy(CRYPTOPHRASE_CONTENT_DIR, folder.Path(),
                        std::filesystem::copy_options::recursive);
  const std::filesystem::path english = folder.Path() / "Texts" / "English.json";
  std::ifstream in(english);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  const std::string line = "    \"menu.play\": \"Play\",\n";
  ASSERT_NE(text.find(line), std::string::npos);
  text.erase(text.find(line), line.size());
  std::ofstream(english) << text;

  store.SetString("Language", "English");
  SkipTutorial();
  frontEndParts = [&folder](platform::EngineParts& parts) {
    parts.assets = std::make_unique<platform::AssetDatabase>(folder.Path());
  };
  Start();
  Run(2.3f);
  EXPECT_EQ(LabelText("PlayButton/Label"), "menu.play");
  EXPECT_EQ(LabelText("MenuScreen/Title"), "Cryptophrase");
  EXPECT_EQ(TextLines(), std::vector<std::string>{folder.Path().filename().string() +
                                                  "/Texts/English.json has no text "
                                                  "\"menu.play\"; showing the key"});
  StartLevelFromMenu();
  EXPECT_TRUE(Shown("game"));
}

}  // namespace
