#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "Random.h"

namespace {

using platform::ScriptedRandom;
using platform::SeededRandom;

std::vector<int> Draws(platform::IRandom& random, int minInclusive, int maxExclusive, int count) {
  std::vector<int> draws;
  for (int i = 0; i < count; ++i) draws.push_back(random.Range(minInclusive, maxExclusive));
  return draws;
}

// Seeds for runs that are not replayed: new at every call and spread over all 64 bits, so two
// launches do not number the letters alike.
TEST(EntropySeedTest, EveryCallGivesANewSeed) {
  std::set<std::uint64_t> seeds;
  bool highBits = false;
  for (int i = 0; i < 16; ++i) {
    const std::uint64_t seed = platform::EntropySeed();
    seeds.insert(seed);
    highBits = highBits || seed > std::numeric_limits<std::uint32_t>::max();
  }
  EXPECT_EQ(seeds.size(), 16u);
  EXPECT_TRUE(highBits);
}

// Pinned from an independent splitmix64 with rejection of the biased low draws: a change of
// compiler, standard library or generator shows here.
TEST(SeededRandomTest, GivesTheSameDrawsForASeedEverywhere) {
  SeededRandom one(1);
  EXPECT_EQ(Draws(one, 0, 100, 10), (std::vector<int>{65, 19, 90, 35, 61, 48, 45, 33, 20, 50}));
  SeededRandom fortyTwo(42);
  EXPECT_EQ(Draws(fortyTwo, 1, 41, 10), (std::vector<int>{14, 12, 19, 5, 11, 23, 6, 29, 6, 15}));
  SeededRandom wide(7);
  EXPECT_EQ(Draws(wide, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 3),
            (std::vector<int>{1023274939, 2022220531, 558459523}));

  SeededRandom again(42);
  SeededRandom other(43);
  EXPECT_EQ(Draws(again, 1, 41, 10), (std::vector<int>{14, 12, 19, 5, 11, 23, 6, 29, 6, 15}));
  EXPECT_NE(Draws(other, 1, 41, 10), (std::vector<int>{14, 12, 19, 5, 11, 23, 6, 29, 6, 15}));
}

TEST(SeededRandomTest, StaysInTheRangeAndReachesEveryValue) {
  SeededRandom random(5);
  std::set<int> seen;
  for (int draw : Draws(random, -3, 4, 2000)) {
    EXPECT_GE(draw, -3);
    EXPECT_LT(draw, 4);
    seen.insert(draw);
  }
  EXPECT_EQ(seen.size(), 7u);
  EXPECT_EQ(random.Range(9, 10), 9);
}

TEST(SeededRandomTest, AnEmptyRangeGivesItsMinimum) {
  SeededRandom random(3);
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(7, 3), 7);
  EXPECT_EQ(random.Range(std::numeric_limits<int>::max(), std::numeric_limits<int>::min()),
            std::numeric_limits<int>::max());
}

TEST(ScriptedRandomTest, AnswersQueuedValuesWrappedIntoTheRangeThenFallsBackToTheSeed) {
  ScriptedRandom scripted(42);
  for (int value : {7, 40, 41, 0, -1, 85}) scripted.Queue(value);
  EXPECT_EQ(scripted.Range(5, 5), 5);
  EXPECT_EQ(scripted.QueuedCount(), 6u);
  EXPECT_EQ(Draws(scripted, 1, 41, 6), (std::vector<int>{7, 40, 1, 40, 39, 5}));

  SeededRandom seeded(42);
  EXPECT_EQ(Draws(scripted, 1, 41, 5), Draws(seeded, 1, 41, 5));
}

}  // namespace
