#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Event.h"

namespace {

TEST(EventTest, RaisesHandlersInTheOrderAddedWithTheArguments) {
  Event<int, const std::string&> event;
  std::vector<std::string> calls;
  event.Add(
      [&calls](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
  event.Add(
      [&calls](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
  event.Add(
      [&calls](int n, const std::string& s) { calls.push_back("c" + std::to_string(n) + s); });
  event.Raise(7, "x");
  EXPECT_EQ(calls, (std::vector<std::string>{"a7x", "b7x", "c7x"}));
}

TEST(EventTest, RaisingWithoutHandlersDoesNothing) {
  Event<> event;
  event.Raise();
  EXPECT_EQ(event.Count(), 0u);
  const auto token = event.Add([] {});
  event.Remove(token);
  event.Raise();
  EXPECT_EQ(event.Count(), 0u);
}

TEST(EventTest, RemovedHandlerIsNotCalledAndOthersKeepTheirOrder) {
  Event<> event;
  std::vector<int> calls;
  event.Add([&calls] { calls.push_back(1); });
  const auto second = event.Add([&calls] { calls.push_back(2); });
  event.Add([&calls] { calls.push_back(3); });
  event.Remove(second);
  event.Remove(second);  // a second removal of the same token is harmless
  event.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

// A handler that removes a later one during the raise stops it at once; one that removes itself
// or adds a new one does not disturb the raise; the new one runs from the next raise on.
TEST(EventTest, AddingAndRemovingDuringARaiseIsSafe) {
  Event<> event;
  std::vector<int> calls;
  Event<>::Token self = 0;
  Event<>::Token third = 0;
  self = event.Add([&] {
    calls.push_back(1);
    event.Remove(self);
    event.Remove(third);
    event.Add([&calls] { calls.push_back(4); });
  });
  event.Add([&calls] { calls.push_back(2); });
  third = event.Add([&calls] { calls.push_back(3); });

  event.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  calls.clear();
  event.Raise();
  EXPECT_EQ(calls, (std::vector<int>{2, 4}));
}

TEST(EventTest, AHandlerMayRaiseTheSameEventAgain) {
  Event<int> event;
  std::vector<int> calls;
  event.Add([&](int depth) {
    calls.push_back(depth);
    if (depth < 2) event.Raise(depth + 1);
  });
  event.Raise(0);
  EXPECT_EQ(calls, (std::vector<int>{0, 1, 2}));
}

}  // namespace
