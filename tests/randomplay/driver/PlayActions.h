#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "HeadlessGame.h"

// The actions of random play, one line each, as they are printed and replayed:
//   tap at X Y                 a finger at a point of the screen (design units)
//   tap TARGET                 a finger on a named target, as scripted play names them
//                              (tap cell 14, tap key И, tap HintButton, tap ThemeCard Food)
//   frames N                   N frames of game time, the wall clock with them
//   focus lost | focus gained
//   away-seconds S             focus lost, the wall clock moves S seconds (back when negative),
//                              focus gained
//   ads fill | ads nofill | ads fail-next | ads expire    the simulated ad network
//   ad watch | ad close | ad dismiss                      the ad on screen, then a frame
//   restart S                  the game quits, the wall clock moves S seconds, the game starts
//                              again on the same store (its random source with the next seed)
// A tap on a target that is not on screen, or an ad control without its ad, does nothing.
class PlayActions {
 public:
  struct Result {
    bool restarted = false;
    std::string error;  // why the line is not an action; empty when it was applied
  };

  explicit PlayActions(HeadlessGame& game) : _game(game) {}

  Result Apply(std::string_view line);

 private:
  using Words = std::span<const std::string>;
  Result TapAt(Words words);
  Result Tap(Words words);
  Result Frames(Words words);
  Result Focus(Words words);
  Result Away(Words words);
  Result AdsNetwork(Words words);
  Result AdOnScreen(Words words);
  Result Restart(Words words);
  // The whole seconds of the word, when moving the wall clock by them keeps it within years 1 to
  // 9999.
  std::optional<double> ClockMove(std::string_view word) const;

  HeadlessGame& _game;
};
