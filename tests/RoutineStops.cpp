// Linked into every test suite: a timed routine stopped by an exception fails the test that ran
// it, so that no test passes over a transition left half-way.
#include <gtest/gtest.h>

#include "Routine.h"

namespace {

[[maybe_unused]] const bool LISTENING = [] {
  platform::Routine::SetStopListener([](std::string_view line) { ADD_FAILURE() << line; });
  return true;
}();

}  // namespace
