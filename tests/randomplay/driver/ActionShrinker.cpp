#include "ActionShrinker.h"

#include <algorithm>
#include <cstddef>

namespace {

std::vector<std::string> Without(const std::vector<std::string>& actions, std::size_t start,
                                 std::size_t end) {
  std::vector<std::string> rest(actions.begin(),
                                actions.begin() + static_cast<std::ptrdiff_t>(start));
  rest.insert(rest.end(), actions.begin() + static_cast<std::ptrdiff_t>(end), actions.end());
  return rest;
}

}  // namespace

std::vector<std::string> ActionShrinker::Shrink(std::vector<std::string> actions,
                                                const Test& fails) {
  std::size_t parts = 2;
  while (actions.size() >= 2) {
    const std::size_t chunk = (actions.size() + parts - 1) / parts;
    bool reduced = false;
    for (std::size_t start = 0; start < actions.size() && !reduced; start += chunk) {
      std::vector<std::string> candidate =
          Without(actions, start, std::min(start + chunk, actions.size()));
      if (fails(candidate)) {
        actions = std::move(candidate);
        parts = std::max<std::size_t>(parts - 1, 2);
        reduced = true;
      }
    }
    if (reduced) continue;
    if (parts >= actions.size()) break;
    parts = std::min(parts * 2, actions.size());
  }
  return actions;
}
