#include <algorithm>
#include <cstddef>

#include "GameFixture.h"
#include "GameTypes.h"

namespace {

using Events = std::vector<std::string>;

class AdsAndEventsTest : public GameFixture {
 protected:
  platform::AdSdk& Ads() { return engine->Ads(); }

  // The lines that contain the given text, in order.
  std::vector<std::string> LogLinesWith(std::string_view text) const {
    std::vector<std::string> lines;
    std::copy_if(logLines.begin(), logLines.end(), std::back_inserter(lines),
                 [text](const std::string& line) { return line.find(text) != line.npos; });
    return lines;
  }
  // A press the screen cannot give yet (the loading screen still covers it): straight to the
  // button's click.
  template <typename Button>
  void Press() {
    const auto buttons = engine->GetScene().FindComponents<Button>();
    ASSERT_FALSE(buttons.empty());
    buttons.front()->OnPointerClick(platform::PointerEventData{});
  }

  // Countries level 12 on the game screen, past the tutorial; returns the number of open cells.
  std::size_t PlayLevelTwelve() {
    PresetLevel("Countries", 12);
    Start();
    StartLevelFromMenu();
    TakeEvents();
    return EmptyCells().size();
  }
  void OpenHeartsAndWatchAd() {
    TapShownButton<PlusHeartButton>();
    ASSERT_TRUE(Shown("hearts"));
    TapButton<WatchADHeartScreen>();
    Run(0.1f);
  }
  void OpenHintAndWatchAd() {
    TapButton<HintButton>();
    ASSERT_TRUE(Shown("hint"));
    TapButton<RevealLetterAdButton>();
    Run(0.1f);
  }
  // The rewarded video on screen is watched, and its notifications arrive.
  void WatchVideo() {
    ASSERT_TRUE(Ads().WatchShownVideoToEnd());
    Run(0.1f);
  }
  // Every open cell but the last is filled.
  void SolveAllButOneCell() {
    std::vector<LetterBox*> cells = EmptyCells();
    cells.pop_back();
    FillCells(cells);
  }
};

// The third mistake loses the level and reports it once, with the theme and the level; the
// first two only show their marks.
TEST_F(AdsAndEventsTest, TheThirdMistakeOnAnimalsLevelThreeReportsTheLoss) {
  PresetLevel("Animals", 3);
  Start();
  StartLevelFromMenu();
  EXPECT_EQ(TakeEvents(), (Events{"StartAnimalslevel 3", "Show interstitial ad"}));
  ASSERT_TRUE(Ads().DismissShownInterstitial());
  Run(0.1f);
  MakeMistake();
  MakeMistake();
  EXPECT_TRUE(TakeEvents().empty());
  EXPECT_EQ(Hearts(), 5);
  MakeMistake();
  EXPECT_EQ(TakeEvents(), Events{"LostAnimalslevel 3"});
  EXPECT_EQ(Hearts(), 4);
  EXPECT_EQ(store.GetInt("Saved hearts"), 4);
  Run(0.5f);
  EXPECT_TRUE(Shown("lose"));
}

// Starting from the menu asks for an interstitial on odd levels above 2, and only a loaded one
// is shown and reported, right after the start.
TEST_F(AdsAndEventsTest, TheMenuStartShowsAnInterstitialOnOddLevelsAboveTwo) {
  struct Case {
    int level;
    bool fill;
    Events expected;
  };
  const Case cases[] = {
      {1, true, {"StartCountrieslevel 1"}},
      {2, true, {"StartCountrieslevel 2"}},
      {3, true, {"StartCountrieslevel 3", "Show interstitial ad"}},
      {4, true, {"StartCountrieslevel 4"}},
      {5, true, {"StartCountrieslevel 5", "Show interstitial ad"}},
      {3, false, {"StartCountrieslevel 3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << (c.fill ? "" : ", nothing loaded"));
    store = platform::MemoryStore{};
    PresetLevel("Countries", c.level);
    Start();
    Ads().SetFill(c.fill);
    StartLevelFromMenu();
    EXPECT_EQ(TakeEvents(), c.expected);
    EXPECT_EQ(Ads().GetStatus().interstitialShowing, c.expected.size() == 2);
    Quit();
    TakeEvents();
  }
}

// Level 3 of Countries: the banner comes with the SDK, the interstitial of the start is shown and
// closed, the next one is loaded, and the win screen's next level asks for one on odd levels.
TEST_F(AdsAndEventsTest, TheNextLevelButtonShowsAnInterstitialOnEveryOddLevel) {
  PresetLevel("Countries", 3);
  Start();
  StartLevelFromMenu();
  EXPECT_TRUE(Ads().GetStatus().bannerVisible);
  EXPECT_EQ(TakeEvents(), (Events{"StartCountrieslevel 3", "Show interstitial ad"}));
  ASSERT_TRUE(Ads().DismissShownInterstitial());
  Run(1.0f);
  EXPECT_TRUE(Ads().GetStatus().interstitialLoaded);
  EXPECT_EQ(LogLinesWith("Interstitial"), (Events{"Interstitial loaded", "Interstitial shown",
                                                  "Interstitial closed", "Interstitial loaded"}));

  SolveBoard();
  Run(0.5f);
  ASSERT_TRUE(Shown("win"));
  TapButton<NextLevelButton>();
  EXPECT_EQ(TakeEvents(), (Events{"CompleteCountrieslevel 3", "StartCountrieslevel 4"}));
  SolveBoard();
  Run(0.5f);
  TapButton<NextLevelButton>();
  EXPECT_EQ(TakeEvents(),
            (Events{"CompleteCountrieslevel 4", "StartCountrieslevel 5", "Show interstitial ad"}));
  EXPECT_TRUE(Ads().GetStatus().interstitialShowing);
}

// A heart bought with a video: the count after the heart, then the video's own event; the
// rewarded-video notifications are logged word for word and the next video is loaded.
TEST_F(AdsAndEventsTest, AWatchedHeartVideoAddsAHeart) {
  PresetLevel("Countries", 12);
  store.SetInt("Saved hearts", 2);
  Start();
  Run(2.3f);
  ASSERT_EQ(Hearts(), 2);
  OpenHeartsAndWatchAd();
  ASSERT_TRUE(Ads().GetStatus().rewardedShowing);
  EXPECT_TRUE(TakeEvents().empty());
  WatchVideo();
  EXPECT_EQ(TakeEvents(), (Events{"Added heart from advert to 3", "Heart from advert"}));
  EXPECT_EQ(Hearts(), 3);
  EXPECT_EQ(store.GetInt("Saved hearts"), 3);
  Run(1.0f);
  EXPECT_TRUE(Ads().GetStatus().rewardedLoaded);
  EXPECT_EQ(LogLinesWith("[Bellhop]"),
            (Events{"[Bellhop] [Callback] OnRewardedVideoLoaded(bool isPrecache:False)",
                    "[Bellhop] [Callback] OnRewardedVideoShown()",
                    "[Bellhop] [Callback] OnRewardedVideoFinished(double amount:1, string "
                    "name:reward)",
                    "[Bellhop] [Callback] OnRewardedVideoClosed(bool finished:True)",
                    "[Bellhop] [Callback] OnRewardedVideoLoaded(bool isPrecache:False)"}));
}

// A heart video below the full count leaves the watch-ad button and the minutes alone; the one
// that fills the hearts greys the button out and clears the minutes, and the hearts screen opens
// with the button greyed out from then on. A continue that fills the hearts clears the minutes
// counted since the loss.
TEST_F(AdsAndEventsTest, ARewardThatFillsTheHeartsGreysOutTheHeartVideoAndClearsTheMinutes) {
  PresetLevel("Countries", 12);
  store.SetInt("Saved hearts", 3);
  store.SetInt("Saved date minutes", 20);
  Start();
  Run(2.3f);
  const auto* watchAd = engine->GetScene().FindComponents<WatchADHeartScreen>().front();
  const auto minutes = [this] { return game.gameController->Hearts()->SavedMinutes(); };
  ASSERT_EQ(minutes(), 20);
  OpenHeartsAndWatchAd();
  WatchVideo();
  EXPECT_EQ(Hearts(), 4);
  EXPECT_EQ(minutes(), 20);
  EXPECT_TRUE(watchAd->IsInteractable);
  Run(1.0f);
  TapButton<CloseHeartScreenButton>();
  OpenHeartsAndWatchAd();
  WatchVideo();
  EXPECT_EQ(Hearts(), 5);
  EXPECT_EQ(minutes(), 0);
  EXPECT_EQ(store.GetInt("Saved date minutes"), 0);
  EXPECT_FALSE(watchAd->IsInteractable);
  TapButton<CloseHeartScreenButton>();
  TapShownButton<PlusHeartButton>();
  EXPECT_FALSE(watchAd->IsInteractable);
  TapButton<CloseHeartScreenButton>();

  StartLevelFromMenu();
  LoseTheLevel();
  ASSERT_EQ(Hearts(), 4);
  Run(61.0f);
  ASSERT_EQ(minutes(), 1);
  TapButton<ContinueButtonLoseScreen>();
  Run(0.1f);
  WatchVideo();
  EXPECT_EQ(Hearts(), 5);
  EXPECT_EQ(minutes(), 0);
  EXPECT_EQ(Object("Slider")->GetComponent<platform::Image>()->FillAmount(), 0.0f);
  EXPECT_FALSE(watchAd->IsInteractable);
}

// A letter bought with a video: the hint screen closes, one cell is filled, and the pair of
// events names the level.
TEST_F(AdsAndEventsTest, AWatchedHintVideoRevealsOneLetter) {
  const std::size_t open = PlayLevelTwelve();
  OpenHintAndWatchAd();
  WatchVideo();
  EXPECT_EQ(TakeEvents(),
            (Events{"Reveal letter from advert,Countrieslevel 12", "Hint from advert"}));
  EXPECT_FALSE(Shown("hint"));
  EXPECT_EQ(EmptyCells().size(), open - 1);
}

// A letter that fills the last cell wins first; the reveal is reported after the win, with the
// level it was bought on, although the next level is already built behind the win screen.
TEST_F(AdsAndEventsTest, AHintThatFillsTheLastCellWinsBeforeItIsReported) {
  PlayLevelTwelve();
  SolveAllButOneCell();
  TakeEvents();
  OpenHintAndWatchAd();
  WatchVideo();
  EXPECT_EQ(TakeEvents(),
            (Events{"CompleteCountrieslevel 12", "Reveal letter from advert,Countrieslevel 12",
                    "Hint from advert"}));
  EXPECT_EQ(LevelNumber(), 13);
  Run(0.5f);
  EXPECT_TRUE(Shown("win"));
}

// A reveal that wins leaves the finished phrase in sight as a typed letter does: the revealed
// letter pops on it, over the board already holding the next level.
TEST_F(AdsAndEventsTest, AHintThatFillsTheLastCellPopsItOnTheFinishedPhrase) {
  PlayLevelTwelve();
  SolveAllButOneCell();
  const LetterBox& last = *EmptyCells().front();
  const int line = last.Position() / PhraseField::LINESTRIDE;
  const int place = last.Position() % PhraseField::LINESTRIDE;
  const char16_t letter = last.Letter();
  OpenHintAndWatchAd();
  WatchVideo();
  platform::GameObject& finished = *Object("FinishedPhrase");
  ASSERT_TRUE(finished.ActiveSelf());
  const LetterBox& shown = *finished.FindChild("Line" + std::to_string(line))
                                ->FindChild("Cell" + std::to_string(place))
                                ->GetComponent<LetterBox>();
  EXPECT_EQ(shown.State(), LetterBoxState::Filled);
  EXPECT_EQ(shown.Letter(), letter);
  EXPECT_GT(shown.LetterText()->GetTransform().LocalScale().x, 1.01f) << "its letter pops";
  EXPECT_EQ(LevelNumber(), 13);
}

// A letter video that ends after the level was lost (the game behind a video still takes taps
// here) reveals nothing: the lost board, its blocked keys and the lose screen stay as they are.
TEST_F(AdsAndEventsTest, AHintVideoThatEndsAfterTheLossRevealsNothing) {
  const std::size_t open = PlayLevelTwelve();
  OpenHintAndWatchAd();
  ASSERT_TRUE(Ads().GetStatus().rewardedShowing);
  TapButton<CloseHintScreenButton>();
  LoseTheLevel();
  TakeEvents();
  WatchVideo();
  EXPECT_EQ(TakeEvents(), Events{"Hint from advert"});
  EXPECT_EQ(EmptyCells().size(), open);
  EXPECT_TRUE(PressableKeys().empty());
  EXPECT_TRUE(Shown("lose"));
  EXPECT_FALSE(Shown("win"));
}

// A continue bought with a video: a heart back, the lose screen gone, the mistakes cleared and
// the board as it was, with no cell selected; every key is pressable again, a faded one too.
TEST_F(AdsAndEventsTest, AWatchedContinueVideoResumesTheLostLevel) {
  const std::size_t open = PlayLevelTwelve();
  LoseTheLevel();
  EXPECT_EQ(TakeEvents(), Events{"LostCountrieslevel 12"});
  ASSERT_EQ(Hearts(), 4);
  TapButton<ContinueButtonLoseScreen>();
  Run(0.1f);
  WatchVideo();
  EXPECT_EQ(TakeEvents(), (Events{"Continue from loseCountrieslevel 12", "Continue from advert"}));
  EXPECT_EQ(Hearts(), 5);
  EXPECT_FALSE(Shown("lose"));
  EXPECT_EQ(game.gameController->CurrentLevel()->Mistakes(), 0);
  EXPECT_EQ(EmptyCells().size(), open);
  KeyboardKey* faded = KeyOf(u'E');
  ASSERT_EQ(faded->State(), KeyboardKeyState::Empty) << "E is revealed on this level";
  Tap(faded->GetTransform());
  EXPECT_EQ(game.gameController->CurrentLevel()->Mistakes(), 0) << "no cell is selected yet";
  EXPECT_EQ(EmptyCells().size(), open);
  MakeMistake();
  EXPECT_EQ(game.gameController->CurrentLevel()->Mistakes(), 1);
  TapCell(*EmptyCells().front());
  Tap(faded->GetTransform());
  EXPECT_EQ(faded->State(), KeyboardKeyState::Empty);
  EXPECT_EQ(game.gameController->CurrentLevel()->Mistakes(), 2)
      << "a faded key is pressable again and judged like any other";
}

// A video closed before its end grants nothing; the next one is requested, and watching it
// grants the reward once.
TEST_F(AdsAndEventsTest, AVideoClosedEarlyGrantsNothingAndTheNextIsLoaded) {
  const std::size_t open = PlayLevelTwelve();
  OpenHintAndWatchAd();
  ASSERT_TRUE(Ads().CloseShownVideoEarly());
  Run(1.0f);
  EXPECT_TRUE(TakeEvents().empty());
  EXPECT_EQ(EmptyCells().size(), open);
  EXPECT_TRUE(Shown("hint"));
  EXPECT_EQ(LogLinesWith("OnRewardedVideoClosed"),
            Events{"[Bellhop] [Callback] OnRewardedVideoClosed(bool finished:False)"});
  EXPECT_TRUE(Ads().GetStatus().rewardedLoaded);

  TapButton<RevealLetterAdButton>();
  Run(0.1f);
  WatchVideo();
  EXPECT_EQ(TakeEvents(),
            (Events{"Reveal letter from advert,Countrieslevel 12", "Hint from advert"}));
  EXPECT_EQ(EmptyCells().size(), open - 1);
}

// Every reward asked for before the SDK is ready is dropped: no video, no reward later.
TEST_F(AdsAndEventsTest, RewardsAskedBeforeTheSdkIsReadyAreDropped) {
  PresetLevel("Countries", 12);
  store.SetInt("Saved hearts", 3);
  Start();
  ASSERT_FALSE(Ads().GetStatus().initialized);
  Press<WatchADHeartScreen>();
  Press<RevealLetterAdButton>();
  Press<ContinueButtonLoseScreen>();
  Run(2.3f);
  EXPECT_TRUE(Ads().GetStatus().rewardedLoaded);
  EXPECT_FALSE(Ads().GetStatus().rewardedShowing);
  EXPECT_FALSE(Ads().WatchShownVideoToEnd());
  Run(0.5f);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Hearts(), 3);
  EXPECT_TRUE(Shown("menu"));
}

// With nothing loaded the heart, hint and continue buttons do nothing: the screens they were
// pressed on stay, and no event is reported.
TEST_F(AdsAndEventsTest, RewardsAskedWithNothingLoadedAreDropped) {
  PresetLevel("Countries", 12);
  store.SetInt("Saved hearts", 3);
  Start();
  Ads().SetFill(false);
  Run(2.3f);
  OpenHeartsAndWatchAd();
  EXPECT_FALSE(Ads().GetStatus().rewardedShowing);
  EXPECT_TRUE(Shown("hearts"));
  TapButton<CloseHeartScreenButton>();

  StartLevelFromMenu();
  TakeEvents();
  const std::size_t open = EmptyCells().size();
  OpenHintAndWatchAd();
  EXPECT_FALSE(Ads().GetStatus().rewardedShowing);
  EXPECT_TRUE(Shown("hint"));
  EXPECT_EQ(EmptyCells().size(), open);
  TapButton<CloseHintScreenButton>();

  LoseTheLevel();
  TakeEvents();
  TapButton<ContinueButtonLoseScreen>();
  Run(1.0f);
  EXPECT_FALSE(Ads().GetStatus().rewardedShowing);
  EXPECT_TRUE(Shown("lose"));
  EXPECT_TRUE(TakeEvents().empty());
  EXPECT_EQ(Hearts(), 2);
}

// A letter asked for while the heart video is still on screen finds no video loaded: it is
// dropped, and the video on screen still grants the heart it was shown for.
TEST_F(AdsAndEventsTest, ARequestDroppedDuringAVideoKeepsTheRewardOfThatVideo) {
  store.SetInt("Saved hearts", 3);
  const std::size_t open = PlayLevelTwelve();
  OpenHeartsAndWatchAd();
  ASSERT_TRUE(Ads().GetStatus().rewardedShowing);
  TapButton<CloseHeartScreenButton>();
  OpenHintAndWatchAd();
  WatchVideo();
  EXPECT_EQ(TakeEvents(), (Events{"Added heart from advert to 4", "Heart from advert"}));
  EXPECT_EQ(EmptyCells().size(), open);
  EXPECT_TRUE(Shown("hint"));
}

// The language button of the language in use changes nothing and reports nothing; the other
// one switches and reports once.
TEST_F(AdsAndEventsTest, OnlyALanguageButtonOfAnotherLanguageReportsAChange) {
  Start();
  Run(2.3f);
  TapButton<SettingsButton>();
  ASSERT_TRUE(Shown("settings"));
  const Level* level = game.gameController->CurrentLevel();
  TakeEvents();
  TapButton<LanguageButton>(1);
  EXPECT_TRUE(TakeEvents().empty());
  EXPECT_EQ(store.GetString("Language"), "English");
  EXPECT_EQ(game.gameController->CurrentLevel(), level);

  TapButton<LanguageButton>(0);
  EXPECT_EQ(TakeEvents(), Events{"Language changed to Russian"});
  EXPECT_EQ(store.GetString("Language"), "Russian");
  TapButton<LanguageButton>(0);
  EXPECT_TRUE(TakeEvents().empty());
}

// An ad network that never fills: minutes of retries stay a handful of log lines thanks to the
// network's back-off, the game plays on without its ads, and once the network fills again the
// next retry loads and a video can be watched.
TEST_F(AdsAndEventsTest, ANetworkThatNeverFillsKeepsTheGamePlayableAndTheLogShort) {
  PresetLevel("Countries", 3);
  Start();
  Ads().SetFill(false);
  Run(300.0f);
  const std::size_t failures = LogLinesWith("ailed").size();
  EXPECT_GE(failures, 10u);
  EXPECT_LE(failures, 30u);
  EXPECT_LE(logLines.size(), failures + 5);
  EXPECT_EQ(LogLinesWith("Interstitial failed to load").size(),
            LogLinesWith("[Bellhop] [Callback] OnRewardedVideoFailedToLoad()").size());

  StartLevelFromMenu();
  EXPECT_EQ(TakeEvents(), Events{"StartCountrieslevel 3"});
  SolveBoard();
  Run(0.5f);
  EXPECT_TRUE(Shown("win"));
  TapButton<NextLevelButton>();
  EXPECT_EQ(TakeEvents(), (Events{"CompleteCountrieslevel 3", "StartCountrieslevel 4"}));

  Ads().SetFill(true);
  Run(65.0f);
  EXPECT_TRUE(Ads().GetStatus().interstitialLoaded);
  ASSERT_TRUE(Ads().GetStatus().rewardedLoaded);
  OpenHintAndWatchAd();
  WatchVideo();
  EXPECT_EQ(TakeEvents(),
            (Events{"Reveal letter from advert,Countrieslevel 4", "Hint from advert"}));
}

}  // namespace
