#include <cmath>
#include <cstdint>

#include "CommitRecorder.h"
#include "GameFixture.h"

namespace {

// Instants in their stored form: the 100-nanosecond ticks of the UTC time since 0001-01-01 with
// the top bit of the 64-bit integer set for a local time, that is ticks - 2^63 as a signed
// number. The fixture's clock starts at 2026-01-01 12:00 UTC: 739,616 days and 12 hours.
constexpr std::int64_t NOONUTC = 639'028'656'000'000'000;
constexpr std::int64_t NOONUTCSTORED = -8'584'343'380'854'775'808;
static_assert(NOONUTCSTORED == NOONUTC + INT64_MIN);
constexpr std::int64_t HOUR = 60 * platform::TICKSPERMINUTE;

std::string Stored(std::int64_t form) {
  return std::to_string(form);
}

class HeartsTest : public GameFixture {
 protected:
  // A game still running stores through the recorder at its teardown, which needs `kept`.
  ~HeartsTest() override { Quit(); }

  // A player who last saved at the given instant with these hearts and minutes.
  void StoreLastSave(int hearts, int minutes, std::string_view instant) {
    SkipTutorial();
    store.SetInt("Saved hearts", hearts);
    store.SetInt("Saved date minutes", minutes);
    store.SetString("Saved date time", instant);
  }
  int Minutes() const { return game.gameController->Hearts()->SavedMinutes(); }

  // While `recordCommits` is set, every store a kill could leave is added to `kept`.
  std::unique_ptr<platform::IKeyValueStore> StoreOfTheGame() override {
    if (!recordCommits) return GameFixture::StoreOfTheGame();
    return std::make_unique<CommitRecorder>(store, kept);
  }
  bool recordCommits = false;
  std::vector<platform::MemoryStore> kept;

  // The game started again on each store a kill could have left shows these hearts and minutes.
  void ExpectEveryKillStartsWith(int hearts, int minutes) {
    recordCommits = false;
    const std::vector<platform::MemoryStore> stores = kept;
    for (std::size_t i = 0; i < stores.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "killed after commit " << i << " of " << stores.size());
      store = stores[i];
      Start();
      ExpectHeartsAndMinutes(hearts, minutes);
      Quit();
    }
  }

  // What the player sees and what is kept agree with the count and the minutes.
  void ExpectHeartsAndMinutes(int hearts, int minutes) const {
    EXPECT_EQ(Hearts(), hearts);
    EXPECT_EQ(Minutes(), minutes);
    EXPECT_EQ(store.GetInt("Saved hearts"), hearts);
    for (const platform::Text* counter : Labels("HeartCount")) {
      EXPECT_EQ(counter->GetText(), std::to_string(hearts));
    }
    const auto* slider = Object("Slider")->GetComponent<platform::Image>();
    EXPECT_NEAR(slider->FillAmount(), minutes / 60.0f, 1e-4f);
  }
};

// With focus and four hearts a heart comes back after sixty minutes of fixed steps, each minute
// ending one step after its sixty seconds; the minutes are kept in the store only once the heart
// comes, and then the counting stops.
TEST_F(HeartsTest, SixtyMinutesOfPlayBringTheFifthHeartAndStopTheCounting) {
  StoreLastSave(4, 0, Stored(NOONUTCSTORED));
  Start();
  ExpectHeartsAndMinutes(4, 0);

  Run(59 * 60 + 30);
  ExpectHeartsAndMinutes(4, 59);
  Run(30);
  ExpectHeartsAndMinutes(4, 59);
  EXPECT_EQ(store.GetInt("Saved date minutes"), 0) << "minutes under the hour wait for focus loss";

  Run(5);
  ExpectHeartsAndMinutes(5, 0);
  EXPECT_EQ(store.GetInt("Saved date minutes"), 0);
  Run(120);
  ExpectHeartsAndMinutes(5, 0);
  EXPECT_EQ(game.gameController->Hearts()->CurrentRegenerationTime(), 0.0f);
}

// Time away from the game is settled at the next focus gain from the instant and the minutes
// kept at the focus loss: whole hours become hearts, up to five, and the rest stays as minutes
// unless the count is full.
TEST_F(HeartsTest, TimeAwayIsSettledIntoHeartsAndMinutesAtTheNextFocusGain) {
  struct Case {
    int hearts;
    int minutes;
    int awaySeconds;
    int heartsAfter;
    int minutesAfter;
  };
  const Case cases[] = {
      {2, 45, 80 * 60, 4, 5}, {4, 30, 40 * 60, 5, 0}, {5, 0, 180 * 60, 5, 0},
      {0, 0, 3599, 0, 59},    {3, 59, 60, 4, 0},      {1, 0, 600 * 60, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hearts << " hearts, " << c.minutes << " minutes, away "
                                    << c.awaySeconds << " s");
    clock.SetUtcTicks(NOONUTC);
    store = platform::MemoryStore{};
    StoreLastSave(c.hearts, c.minutes, Stored(NOONUTCSTORED));
    Start();
    ExpectHeartsAndMinutes(c.hearts, c.minutes);

    Away(c.awaySeconds / 60.0);
    ExpectHeartsAndMinutes(c.heartsAfter, c.minutesAfter);
    EXPECT_EQ(store.GetInt("Saved date minutes"), c.minutesAfter);
    // The seconds of a minute begun stay before the stored instant, to count at the next one.
    const int leftSeconds = c.heartsAfter == 5 ? 0 : c.awaySeconds % 60;
    EXPECT_EQ(store.GetString("Saved date time"),
              Stored(NOONUTCSTORED + (c.awaySeconds - leftSeconds) * platform::TICKSPERSECOND));
    Quit();
  }
}

// The hours also count while the game is closed: the next start settles them from the last save.
TEST_F(HeartsTest, HoursCountWhileTheGameIsClosed) {
  StoreLastSave(2, 45, Stored(NOONUTCSTORED));
  Start();
  Quit();
  clock.AdvanceSeconds(80 * 60);
  Start();
  ExpectHeartsAndMinutes(4, 5);
  EXPECT_EQ(store.GetString("Saved date time"),
            Stored(NOONUTCSTORED + 80 * platform::TICKSPERMINUTE));
}

// A process killed at any commit of the first focus gain's catch-up (each store a kill could
// leave) starts again with the hearts and minutes of a run that was not killed.
TEST_F(HeartsTest, AKillDuringACatchUpNeitherGainsNorLosesHearts) {
  StoreLastSave(2, 45, Stored(NOONUTCSTORED));
  clock.AdvanceSeconds(80 * 60);
  recordCommits = true;
  Start();
  ExpectHeartsAndMinutes(4, 5);
  Quit();
  ASSERT_GE(kept.size(), 2u);
  ExpectEveryKillStartsWith(4, 5);
}

// A heart that comes back while the game has focus is stored with its instant: a kill then, or
// at any later moment, does not bring that hour back again.
TEST_F(HeartsTest, AHeartRegainedInFocusSurvivesAKillWithoutCountingTwice) {
  StoreLastSave(3, 0, Stored(NOONUTCSTORED));
  recordCommits = true;
  Start();
  Run(60 * 60 + 5);
  ExpectHeartsAndMinutes(4, 0);
  Quit();
  ExpectEveryKillStartsWith(4, 0);
}

// The part of a minute begun, away or in play, is kept across a kill and counts after it.
TEST_F(HeartsTest, TheSecondsOfAMinuteBegunSurviveAKill) {
  StoreLastSave(3, 0, Stored(NOONUTCSTORED));
  Start();
  Away(59 + 59 / 60.0);
  ExpectHeartsAndMinutes(3, 59);
  platform::MemoryStore killed = store;
  Quit();
  store = killed;
  clock.AdvanceSeconds(30);
  Start();
  ExpectHeartsAndMinutes(4, 0);

  Run(40);
  engine->SetFocus(false);
  killed = store;
  Quit();
  store = killed;
  clock.AdvanceSeconds(25);
  Start();
  // 29 s left, 40 s of play and 25 s away: a minute and 34 s.
  ExpectHeartsAndMinutes(4, 1);
}

// Instants written in the stored form by another program, in local time with a time zone, read
// back as those instants: the hearts they settle show the exact time that passed.
TEST_F(HeartsTest, AnInstantStoredByAnotherProgramReadsBackInItsTimeZone) {
  struct Case {
    int offsetHours;
    const char* written;  // the saved local date-time, in the stored form
    int minutesAway;
  };
  const Case cases[] = {
      // 2026-01-01 12:30 in Moscow (+3), 09:30 UTC; now 15:00 there.
      {3, "-8584343470854775808", 150},
      // 2026-01-01 05:00 in New York (-5), 10:00 UTC; now 07:00 there.
      {-5, "-8584343452854775808", 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    clock.SetUtcTicks(NOONUTC);
    clock.SetOffsetTicks(c.offsetHours * HOUR);
    store = platform::MemoryStore{};
    StoreLastSave(1, 0, c.written);
    Start();
    ExpectHeartsAndMinutes(1 + c.minutesAway / 60, c.minutesAway % 60);
    EXPECT_EQ(store.GetString("Saved date time"), Stored(NOONUTCSTORED));
    Quit();
  }
}

// A last save later than now, as after the device clock was set back, counts as no time away:
// the count and the minutes stay as they were and the current instant is kept, so the time from
// now on counts again.
TEST_F(HeartsTest, AClockSetBackCountsAsNoTimeAway) {
  StoreLastSave(3, 20, Stored(NOONUTCSTORED + 2 * HOUR));
  Start();
  ExpectHeartsAndMinutes(3, 20);
  EXPECT_EQ(store.GetString("Saved date time"), Stored(NOONUTCSTORED));
  EXPECT_EQ(store.GetInt("Saved date minutes"), 20);

  Away(30);
  ExpectHeartsAndMinutes(3, 50);

  engine->SetFocus(false);
  clock.AdvanceSeconds(-5 * 3600.0);
  engine->SetFocus(true);
  ExpectHeartsAndMinutes(3, 50);
  EXPECT_EQ(store.GetString("Saved date time"), Stored(NOONUTCSTORED - 9 * HOUR / 2));
}

}  // namespace
