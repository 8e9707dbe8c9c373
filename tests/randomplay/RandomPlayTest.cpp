#include <gtest/gtest.h>

#include <algorithm>

#include "ActionShrinker.h"
#include "InvariantChecker.h"
#include "RandomPlay.h"

namespace {

// 100,000 actions over the cases of the main build, which ctest runs side by side; the sanitizer
// build, some twenty times slower, plays a fifth of them.
constexpr int CASES = 4;
constexpr std::size_t ACTIONSPERSEED = 5'000;
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t SEEDSPERCASE = 1;
#else
constexpr std::size_t SEEDSPERCASE = 5;
#endif

// A failure found here is shrunk for at most this long before it is reported.
constexpr std::chrono::seconds SHRINKTIME{60};

class RandomPlayTest : public ::testing::TestWithParam<int> {};

TEST_P(RandomPlayTest, EveryInvariantHoldsAfterEveryAction) {
  const RandomPlay play({}, SHRINKTIME);
  for (std::size_t run = 0; run < SEEDSPERCASE; ++run) {
    const std::uint64_t seed = static_cast<std::uint64_t>(GetParam()) * SEEDSPERCASE + run + 1;
    const RandomPlay::Setup setup = RandomPlay::SetupForSeed(seed);
    const RandomPlay::Outcome outcome = play.Play(setup, ACTIONSPERSEED);
    ASSERT_FALSE(outcome.failure) << play.Report(setup, outcome);
    EXPECT_EQ(outcome.actions.size(), ACTIONSPERSEED);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlayTest, ::testing::Range(0, CASES));

// The same seed plays the same actions, and replaying them repeats the run.
TEST(RandomPlayReplayTest, ASeedPlaysTheSameActionsAndItsListRepeatsThem) {
  const RandomPlay play;
  const RandomPlay::Setup setup = RandomPlay::SetupForSeed(3);
  const RandomPlay::Outcome first = play.Play(setup, 600);
  const RandomPlay::Outcome second = play.Play(setup, 600);
  EXPECT_EQ(first.actions, second.actions);
  EXPECT_EQ(first.events, second.events);
  EXPECT_EQ(play.Replay(setup, first.actions).has_value(), first.failure.has_value());
}

// A failure is reported with its seed and the shortest script that repeats it, which reads back
// as the same setup and actions.
TEST(RandomPlayReplayTest, AFailureIsReportedAsItsShortestReplayableScript) {
  RandomPlay::Setup setup = RandomPlay::SetupForSeed(5);
  // A hand-edited language, which the game keeps in the store as it is while it plays in Russian:
  // the first check sees it.
  setup.stored.push_back({"Language", "german"});
  const RandomPlay play;
  const RandomPlay::Outcome outcome = play.Play(setup, 50);
  ASSERT_TRUE(outcome.failure);
  EXPECT_EQ(outcome.failure->violation.invariant, "settings");
  EXPECT_EQ(outcome.failure->action, 0u);

  const std::string report = play.Report(setup, outcome);
  EXPECT_TRUE(
      report.starts_with("random play seed 5 broke \"settings\" at action 1: "
                         "the stored language is not Russian\nshortest: 1 actions"))
      << report;
  const std::string script = RandomPlay::Script(setup, outcome.actions);
  const std::vector<std::string> shortest{outcome.actions.front()};
  EXPECT_NE(report.find(RandomPlay::Script(setup, shortest)), std::string::npos) << report;
  const RandomPlay::ParsedScript parsed = RandomPlay::ParseScript(script);
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.setup.seed, setup.seed);
  EXPECT_EQ(parsed.setup.systemLanguage, setup.systemLanguage);
  EXPECT_EQ(parsed.setup.stored.size(), setup.stored.size());
  EXPECT_EQ(parsed.actions, outcome.actions);
  const auto again = play.Replay(parsed.setup, parsed.actions);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->violation.message, outcome.failure->violation.message);
}

TEST(RandomPlayReplayTest, AMalformedScriptNamesItsLine) {
  const std::vector<std::pair<std::string, std::string>> scripts{
      {"seed 1\nstart\n", ""},
      {"seed 1\n", "no start line"},
      {"seed x\nstart\n", "line 1: not a setup line: seed x"},
      {"seed 1\n\nstore int \"Saved hearts\" many\nstart\n",
       "line 3: not a setup line: store int \"Saved hearts\" many"},
  };
  for (const auto& [script, error] : scripts) {
    EXPECT_EQ(RandomPlay::ParseScript(script).error, error) << script;
  }
  // An action the driver does not know is reported as the run's failure.
  const auto failure = RandomPlay().Replay({}, std::vector<std::string>{"frames 2", "jump"});
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->action, 1u);
  EXPECT_EQ(failure->violation.invariant, "script");
}

// Delta debugging keeps only the actions the failure needs, in their order.
TEST(ActionShrinkerTest, KeepsOnlyTheActionsTheFailureNeeds) {
  const std::vector<std::string> actions{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
  int tests = 0;
  const auto needsBThenG = [&tests](std::vector<std::string>& candidate) {
    ++tests;
    const auto b = std::find(candidate.begin(), candidate.end(), "b");
    return b != candidate.end() && std::find(b, candidate.end(), "g") != candidate.end();
  };
  EXPECT_EQ(ActionShrinker::Shrink(actions, needsBThenG), (std::vector<std::string>{"b", "g"}));
  EXPECT_LT(tests, 40);
  // A test that shortens the failing candidate to where it failed is followed.
  const auto failsAtE = [](std::vector<std::string>& candidate) {
    const auto e = std::find(candidate.begin(), candidate.end(), "e");
    if (e == candidate.end()) return false;
    candidate.erase(e + 1, candidate.end());
    return true;
  };
  EXPECT_EQ(ActionShrinker::Shrink(actions, failsAtE), (std::vector<std::string>{"e"}));
}

}  // namespace
