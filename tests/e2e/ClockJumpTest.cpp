#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "Clock.h"
#include "DateTimeBinary.h"
#include "GameFixture.h"

namespace {

using platform::CivilDateTime;
using platform::TicksFromCivil;

constexpr std::int64_t MINUTE = platform::TICKSPERMINUTE;
constexpr std::int64_t HOUR = 60 * MINUTE;
constexpr std::int64_t YEAR = 365 * platform::TICKSPERDAY;

// The system's clock with its time zone conversions from the C library, read at an instant the
// test sets: the device's clock as the player moves it.
class SetSystemClock : public platform::SystemClock {
 public:
  std::int64_t UtcNowTicks() const override { return utcTicks; }
  std::int64_t utcTicks = 0;
};

// The process's time zone for the length of a test, through TZ and the zone files.
class ScopedZone {
 public:
  explicit ScopedZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) _old = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ScopedZone() {
    if (_old) {
      setenv("TZ", _old->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  ScopedZone(const ScopedZone&) = delete;
  ScopedZone& operator=(const ScopedZone&) = delete;

 private:
  std::optional<std::string> _old;
};

// A move of the device's clock while the game was away.
struct Jump {
  const char* name;
  const char* zone;
  CivilDateTime leftUtc;   // focus lost
  std::int64_t jumpTicks;  // how far the clock moved before focus came back
  int hearts;              // at the focus loss, with 10 minutes toward the next
  int heartsAfter;
  int minutesAfter;
  bool setBack;  // the clock went back: no time counts, and a line says so
};

const Jump JUMPS[] = {
    // 40 real minutes across each change of the offset: local clocks show 100 or -20.
    {"BerlinSpringForward", "Europe/Berlin", {2026, 3, 29, 0, 40, 0}, 40 * MINUTE, 2, 2, 50, false},
    {"BerlinAutumnBack", "Europe/Berlin", {2026, 10, 25, 0, 40, 0}, 40 * MINUTE, 2, 2, 50, false},
    {"NewYorkSpringForward",
     "America/New_York",
     {2026, 3, 8, 6, 40, 0},
     40 * MINUTE,
     2,
     2,
     50,
     false},
    {"NewYorkAutumnBack",
     "America/New_York",
     {2026, 11, 1, 5, 40, 0},
     40 * MINUTE,
     2,
     2,
     50,
     false},
    {"MoscowSameNight", "Europe/Moscow", {2026, 10, 25, 0, 40, 0}, 40 * MINUTE, 2, 2, 50, false},
    {"YearsForward", "Europe/Berlin", {2026, 7, 1, 12, 0, 0}, 30 * YEAR, 0, 5, 0, false},
    {"SetBackByHours", "Europe/Berlin", {2026, 10, 25, 1, 30, 0}, -3 * HOUR, 2, 2, 10, true},
    {"SetBackByYears", "America/New_York", {2026, 7, 1, 12, 0, 0}, -20 * YEAR, 0, 0, 10, true},
    {"ToTheFirstYear", "Europe/Moscow", {2026, 7, 1, 12, 0, 0}, -2025 * YEAR, 1, 1, 10, true},
    {"WithinTheFirstDay", "Europe/Berlin", {1, 1, 1, 0, 30, 0}, 40 * MINUTE, 1, 1, 50, false},
    {"WithinTheLastDay", "Europe/Moscow", {9999, 12, 31, 22, 0, 0}, 40 * MINUTE, 1, 1, 50, false},
};

class ClockJumpTest : public GameFixture, public testing::WithParamInterface<Jump> {
 protected:
  ClockJumpTest() : _zone(GetParam().zone) {
    frontEndParts = [this](platform::EngineParts& parts) {
      parts.clock = std::make_unique<platform::ClockReference>(deviceClock);
    };
  }
  // The game quits while the device clock and the zone it runs on are still there.
  ~ClockJumpTest() override { Quit(); }

  // A player with these hearts who last left the game 10 minutes before `leftUtc`, back then.
  void StartAndLeaveAt(const CivilDateTime& leftUtc, int hearts) {
    deviceClock.utcTicks = TicksFromCivil(leftUtc);
    SkipTutorial();
    store.SetInt("Saved hearts", hearts);
    store.SetInt("Saved date minutes", 0);
    store.SetString(
        "Saved date time",
        std::to_string(DateTimeBinary::FromUtcTicks(deviceClock.utcTicks - 10 * MINUTE)));
    Start();
    ASSERT_EQ(Minutes(), 10);
    logLines.clear();
  }
  bool Logged(std::string_view text) const {
    return std::ranges::any_of(
        logLines, [text](const std::string& line) { return line.find(text) != std::string::npos; });
  }
  void Away(std::int64_t ticks) {
    engine->SetFocus(false);
    deviceClock.utcTicks += ticks;
    engine->SetFocus(true);
  }
  int Minutes() const { return game.gameController->Hearts()->SavedMinutes(); }

  // What is kept is what a player expects to find: counts in range, an instant that reads back.
  void ExpectStoredValuesInRange() const {
    const auto hearts = store.GetInt("Saved hearts");
    const auto minutes = store.GetInt("Saved date minutes");
    ASSERT_TRUE(hearts && minutes);
    EXPECT_GE(*hearts, 0);
    EXPECT_LE(*hearts, 5);
    EXPECT_GE(*minutes, 0);
    EXPECT_LE(*minutes, 59);
    const auto text = store.GetString("Saved date time").value_or("");
    const auto binary = DateTimeBinary::ParseText(text);
    ASSERT_TRUE(binary) << text;
    EXPECT_LT(*binary, 0) << text;
    EXPECT_TRUE(DateTimeBinary::UtcTicksOf(*binary)) << text;
  }

  SetSystemClock deviceClock;

 private:
  ScopedZone _zone;
};

// Every move of the clock is settled by the time that really passed (none when it went back), and
// the hour goes on from the new reading, so a player without hearts always gets one back.
TEST_P(ClockJumpTest, CountsTheTimeThatPassedAndNeverLocksThePlayerOut) {
  const Jump& jump = GetParam();
  StartAndLeaveAt(jump.leftUtc, jump.hearts);

  Away(jump.jumpTicks);
  EXPECT_EQ(Hearts(), jump.heartsAfter);
  EXPECT_EQ(Minutes(), jump.minutesAfter);
  EXPECT_EQ(store.GetInt("Saved hearts"), jump.heartsAfter);
  ExpectStoredValuesInRange();
  EXPECT_EQ(Logged("later than now"), jump.setBack);

  // An hour later on the new reading, one more heart (up to five) and the same minutes.
  Away(HOUR);
  EXPECT_EQ(Hearts(), std::min(jump.heartsAfter + 1, 5));
  EXPECT_EQ(Minutes(), Hearts() == 5 ? 0 : jump.minutesAfter);
  ExpectStoredValuesInRange();
  Quit();
  Start();
  EXPECT_EQ(Hearts(), std::min(jump.heartsAfter + 1, 5));
  ExpectStoredValuesInRange();
}

INSTANTIATE_TEST_SUITE_P(Zones, ClockJumpTest, testing::ValuesIn(JUMPS),
                         [](const testing::TestParamInfo<Jump>& info) {
                           return std::string(info.param.name);
                         });

using ClockEdgeTest = ClockJumpTest;

// A clock read past the last instant the stored form carries counts up to that instant, says so,
// and keeps every stored value readable; time then stands still there, the counts in range.
TEST_P(ClockEdgeTest, AClockPastTheLastYearCountsUpToItsEnd) {
  const Jump& jump = GetParam();
  StartAndLeaveAt(jump.leftUtc, jump.hearts);
  Away(jump.jumpTicks);
  EXPECT_TRUE(Logged("beyond the years 0001 to 9999"));
  EXPECT_EQ(Hearts(), jump.heartsAfter);
  EXPECT_EQ(Minutes(), jump.minutesAfter);
  ExpectStoredValuesInRange();
  for (int i = 0; i < 3; ++i) Away(1000 * YEAR);
  EXPECT_EQ(Hearts(), jump.heartsAfter);
  EXPECT_EQ(Minutes(), jump.minutesAfter);
  ExpectStoredValuesInRange();
}

INSTANTIATE_TEST_SUITE_P(NewYork, ClockEdgeTest,
                         testing::Values(Jump{"PastTheLastYear",
                                              "America/New_York",
                                              {9999, 12, 31, 23, 0, 0},
                                              5 * YEAR,
                                              0,
                                              1,
                                              9,
                                              false}));

}  // namespace
