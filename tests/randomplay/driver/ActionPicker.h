#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "StateInvariants.h"

// Draws the next action of random play (PlayActions' lines) from its seed and from what the game
// shows: buttons on screen more often than hidden ones, open cells more often than others, the
// selected cell's own letter on most key presses so that levels are won, the ad controls while an
// ad is on screen (and then no taps: the ad covers the game), frames while the loading screen
// shows. The same seed on the same game draws the same actions.
class ActionPicker {
 public:
  explicit ActionPicker(std::uint64_t seed) : _random(seed) {}

  // Reads the named targets of a freshly started game.
  void Attach(const HeadlessGame& game);
  std::string Next();

 private:
  struct Named {
    std::string words;
    const platform::Transform* transform;
  };
  using Draw = std::string (ActionPicker::*)();

  std::string Pick(const std::vector<std::pair<double, Draw>>& choices);
  std::string TapPoint();
  std::string TapShownButton();
  std::string TapAnyButton();
  std::string TapCell();
  std::string TapKey();
  std::string Frames();
  std::string Focus();
  std::string Away();
  std::string AdsNetwork();
  std::string AdControl();
  std::string Restart();
  // Seconds of time away: back, none, seconds, minutes to hours, days to years, to the edge of
  // the calendar; never moving the wall clock out of years 1 to 9999.
  std::int64_t AwaySeconds();
  bool Chance(double probability);
  std::int64_t Between(std::int64_t low, std::int64_t high);

  std::mt19937_64 _random;
  const HeadlessGame* _game = nullptr;
  std::optional<StateInvariants> _moment;
  std::vector<Named> _named;
  bool _focus = true;
};
