#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "InvariantChecker.h"
#include "KeyValueStore.h"
#include "SystemInfo.h"

// Seeded random play on the real game: a game started on a store made from the seed, actions
// drawn by ActionPicker and applied by PlayActions, every invariant checked after each one. A
// failure is replayed from a fresh store to find the shortest list of actions that still breaks
// the same invariant, and written as a script that `random_play --replay` plays again:
//   seed N
//   system-language NAME
//   store int "KEY" N | store string "KEY" "TEXT"     (any number of them)
//   start
//   ACTION                                            (one line each, see PlayActions)
class RandomPlay {
 public:
  struct Setup {
    std::uint64_t seed = 1;
    platform::SystemLanguage systemLanguage = platform::SystemLanguage::English;
    std::vector<platform::StoredEntry> stored;
  };
  struct Failure {
    std::size_t action = 0;  // the index of the action after which the invariant broke
    InvariantChecker::Violation violation;
  };
  struct Outcome {
    std::vector<std::string> actions;  // those played, the failing one last
    std::optional<Failure> failure;
    // How often each kind of analytics event was reported: its text without a trailing number.
    std::map<std::string, std::uint64_t> events;
  };

  // The invariants in the set are not checked. Shrinking a failure stops trying shorter lists
  // after the given time.
  explicit RandomPlay(std::set<std::string, std::less<>> disabled = {},
                      std::chrono::seconds shrinkTime = std::chrono::seconds(300))
      : _disabled(std::move(disabled)), _shrinkTime(shrinkTime) {}

  // The store the seed's game starts on: a first run, a player past the tutorial, or one past
  // the theme lock on a level of any theme; the system language and now and then the hearts too.
  static Setup SetupForSeed(std::uint64_t seed);

  Outcome Play(const Setup& setup, std::size_t actionCount) const;
  std::optional<Failure> Replay(const Setup& setup, std::span<const std::string> actions) const;
  // The shortest list of the actions found that still breaks the same invariant, each candidate
  // replayed from a fresh store (delta debugging over the list); `complete` tells whether it
  // finished within the shrinking time.
  std::vector<std::string> Shrink(const Setup& setup, std::vector<std::string> actions,
                                  std::string_view invariant, bool* complete = nullptr) const;

  static std::string Script(const Setup& setup, std::span<const std::string> actions);
  struct ParsedScript {
    Setup setup;
    std::vector<std::string> actions;
    std::string error;  // the first malformed line; empty when the script reads
  };
  static ParsedScript ParseScript(std::string_view script);
  // The seed, the broken invariant and the shortest script that breaks it, for a failed run.
  std::string Report(const Setup& setup, const Outcome& outcome) const;

 private:
  std::set<std::string, std::less<>> _disabled;
  std::chrono::seconds _shrinkTime;
};
