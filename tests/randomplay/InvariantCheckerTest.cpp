#include <functional>

#include "InvariantChecker.h"
#include "e2e/GameFixture.h"

namespace {

// Each invariant reports the fault planted into a running game, and none reports the game left
// alone: the checks of random play can fail.
class InvariantCheckerTest : public GameFixture {
 protected:
  using Plant = std::function<void()>;

  std::optional<InvariantChecker::Violation> CheckAfter(const Plant& plant) {
    checker->BeginAction();
    plant();
    RunFrames(1);
    return checker->EndAction();
  }
  void StartPlaying() {
    PresetLevel("Food", 2);
    Start();
    checker->Attach(*this);
    StartLevelFromMenu();
  }

  std::optional<InvariantChecker> checker{std::in_place};
};

TEST_F(InvariantCheckerTest, EachInvariantReportsItsPlantedFault) {
  const std::vector<std::pair<std::string, Plant>> faults{
      {"hearts", [this] { store.SetInt("Saved hearts", 4); }},
      {"hearts", [this] { store.SetInt("Saved date minutes", 60); }},
      {"levels", [this] { store.SetInt("CardLevelFood", 3); }},
      {"settings", [this] { store.SetString("Sound", "loud"); }},
      {"screens", [this] { Object("MenuScreen")->SetActive(true); }},
      {"popups",
       [this] {
         Object("WinScreen")->SetActive(true);
         Object("LoseScreen")->SetActive(true);
       }},
      {"board", [this] { EmptyCells().front()->MakeFilled({}, LetterBoxState::Filled); }},
      {"keys", [this] { KeyOf(EmptyCells().front()->Letter())->IsInteractable = false; }},
      {"marks", [this] { Object("Mistake0")->SetActive(true); }},
      {"presses", [this] { game.phraseField->LetterBoxClicked.Raise(u'A'); }},
      {"wins", [this] { game.phraseField->PlayerWin.Raise(); }},
  };
  for (const auto& [invariant, plant] : faults) {
    SCOPED_TRACE(invariant);
    Quit();
    store = {};
    StartPlaying();
    if (invariant == "presses") {
      // In the moment after a win, before its screen shows.
      checker->BeginAction();
      SolveBoard();
      ASSERT_FALSE(checker->EndAction());
    }
    const auto alone = CheckAfter([] {});
    ASSERT_FALSE(alone) << "the game alone breaks " << alone->invariant << ": " << alone->message;
    const auto violation = CheckAfter(plant);
    ASSERT_TRUE(violation);
    EXPECT_EQ(violation->invariant, invariant) << violation->message;
  }
}

TEST_F(InvariantCheckerTest, TheTutorialMustAlwaysHaveAWayOn) {
  Start();
  checker->Attach(*this);
  StartLevelFromMenu();
  ASSERT_FALSE(CheckAfter([] {}));
  const auto violation =
      CheckAfter([this] { game.phraseField->SetInteractionAllLetterBox(false); });
  ASSERT_TRUE(violation);
  EXPECT_EQ(violation->invariant, "tutorial");
  EXPECT_EQ(violation->message,
            "tutorial step 1 has no way on: no cell to select, no cell selected, a key to press");
}

TEST_F(InvariantCheckerTest, DisabledInvariantsAreNotChecked) {
  checker.emplace(std::set<std::string, std::less<>>{"hearts"});
  StartPlaying();
  EXPECT_FALSE(CheckAfter([this] { store.SetInt("Saved hearts", 4); }));
}

}  // namespace
