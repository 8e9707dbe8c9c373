#pragma once

#include <functional>
#include <string>
#include <vector>

// Delta debugging over a list of actions: drops ever smaller runs of them while the list still
// fails, until no single action can go. The test may shorten a failing candidate it is given (to
// the action that failed), and what it leaves is kept.
class ActionShrinker {
 public:
  using Test = std::function<bool(std::vector<std::string>& candidate)>;

  static std::vector<std::string> Shrink(std::vector<std::string> actions, const Test& fails);
};
