#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "Routine.h"

namespace {

using enginetest::EngineTest;
using platform::GameObject;
using platform::NextFrame;
using platform::Routine;
using platform::Scene;
using platform::WaitForSeconds;

class RoutineTest : public EngineTest {
 protected:
  GameObject& Holder() {
    if (_holder == nullptr) _holder = &GetScene().CreateObject("Holder");
    return *_holder;
  }
  // Writes the engine's frame count at each point the routine reaches.
  Routine Waits(std::vector<float> waits) {
    marks.push_back(engine.FrameCount());
    for (float seconds : waits) {
      co_await WaitForSeconds{seconds};
      marks.push_back(engine.FrameCount());
    }
  }
  std::vector<std::uint64_t> marks;

 private:
  GameObject* _holder = nullptr;
};

// At 1/60 s a frame, 0.2 s is twelve frames exactly, although twelve float frame times do not
// add up to the float 0.2 in every bit.
TEST_F(RoutineTest, WaitsEndOnTheFrameAtWhichTheirTimeHasPassed) {
  Start();
  Holder().StartRoutine(Waits({0.2f, 0.5f, 2.0f, 0.0f}));
  EXPECT_EQ(marks, (std::vector<std::uint64_t>{0}));  // ran at once up to the first wait
  Run(11);
  EXPECT_EQ(marks.size(), 1u);
  Run(1);
  EXPECT_EQ(marks, (std::vector<std::uint64_t>{0, 12}));
  Run(200);
  EXPECT_EQ(marks, (std::vector<std::uint64_t>{0, 12, 42, 162, 163}));
  EXPECT_EQ(Holder().RunningRoutineCount(), 0u);
}

// Five float frames of 0.02 s add up to a little less than the float 0.1.
TEST_F(RoutineTest, AWaitOfWholeFramesEndsOnItsLastFrameAtFiftyFramesASecond) {
  Start();
  Holder().StartRoutine(Waits({0.1f, 0.2f}));
  Run(15, 0.02f);
  EXPECT_EQ(marks, (std::vector<std::uint64_t>{0, 5, 15}));
}

TEST_F(RoutineTest, WaitsCountGameTimeOverUnevenFrames) {
  Start();
  Holder().StartRoutine(Waits({0.2f}));
  const float frames[] = {0.05f, 0.1f, 0.049f, 0.002f};
  for (float frame : frames) engine.Frame(frame);
  EXPECT_EQ(marks, (std::vector<std::uint64_t>{0, 4}));
}

// A routine started in the middle of a frame (here by a press's handler, or by another routine)
// counts its wait from the next frame on.
TEST_F(RoutineTest, ARoutineStartedFromInsideARoutineWaitsFromTheNextFrame) {
  std::vector<std::uint64_t> innerMarks;
  const auto inner = [&]() -> Routine {
    innerMarks.push_back(engine.FrameCount());
    co_await WaitForSeconds{0.2f};
    innerMarks.push_back(engine.FrameCount());
  };
  const auto outer = [&]() -> Routine {
    co_await WaitForSeconds{0.1f};
    Holder().StartRoutine(inner());
    co_await NextFrame{};
    marks.push_back(engine.FrameCount());
  };
  Start();
  Holder().StartRoutine(outer());
  Run(30);
  EXPECT_EQ(innerMarks, (std::vector<std::uint64_t>{6, 18}));
  EXPECT_EQ(marks, (std::vector<std::uint64_t>{7}));
}

// Starts its routine when clicked, as a button opening a pop-up after a delay does.
class DelayedButton : public platform::Component, public platform::IPointerClickHandler {
 public:
  std::function<Routine()> routine;
  void OnPointerClick(const platform::PointerEventData&) override { StartRoutine(routine()); }
};

TEST_F(RoutineTest, ARoutineStartedByAPressWaitsFromTheNextFrame) {
  Start([this](Scene& scene) {
    AddPanel(scene, "Button", {100.0f, 100.0f}, {50.0f, 50.0f})
        .AddComponent<DelayedButton>()
        .routine = [this] { return Waits({0.2f}); };
  });
  Run(3);
  Tap({100.0f, 100.0f});  // frame 4
  EXPECT_EQ(marks, (std::vector<std::uint64_t>{4}));
  Run(11);
  EXPECT_EQ(marks.size(), 1u);
  Run(1);
  EXPECT_EQ(marks, (std::vector<std::uint64_t>{4, 16}));
}

TEST_F(RoutineTest, DestroyEndsTheRoutinesOfTheObjectAndItsChildren) {
  int ticks = 0;
  const auto counter = [&]() -> Routine {
    for (;;) {
      co_await NextFrame{};
      ++ticks;
    }
  };
  Start();
  GameObject& child = Holder().AddChild("Child");
  child.StartRoutine(counter());
  GameObject& other = GetScene().CreateObject("Other");
  other.StartRoutine(Waits({0.1f}));
  Run(3);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(child.RunningRoutineCount(), 1u);

  GetScene().Destroy(Holder());
  EXPECT_EQ(child.RunningRoutineCount(), 0u);
  EXPECT_EQ(GetScene().RunningRoutineCount(), 1u);
  Run(10);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(marks, (std::vector<std::uint64_t>{0, 6}));  // the other object's routine went on
}

TEST_F(RoutineTest, ARoutineMayDestroyItsOwnObjectAndGoesNoFurther) {
  bool afterWait = false;
  const auto selfDestroying = [&]() -> Routine {
    co_await NextFrame{};
    Holder().GetScene().Destroy(Holder());
    co_await NextFrame{};
    afterWait = true;
  };
  Start();
  Holder().StartRoutine(selfDestroying());
  Run(5);
  EXPECT_FALSE(afterWait);
  EXPECT_TRUE(GetScene().Roots().empty());
}

TEST_F(RoutineTest, ARoutineOnADestroyedObjectNeverRunsAndOneWithoutWaitsEndsAtOnce) {
  Start();
  GameObject& gone = GetScene().CreateObject("Gone");
  GetScene().Destroy(gone);
  gone.StartRoutine(Waits({0.1f}));
  EXPECT_TRUE(marks.empty());
  Holder().StartRoutine(Waits({}));
  EXPECT_EQ(marks, (std::vector<std::uint64_t>{0}));
  EXPECT_EQ(GetScene().RunningRoutineCount(), 0u);
}

// A routine that throws stops there with one line naming the exception, and the test that ran it
// fails (here expected); the engine and the other routines go on.
TEST_F(RoutineTest, ARoutineThatThrowsStopsWithOneLineAndFailsItsTest) {
  Start();
  bool wentOn = false;
  const auto throws = [&wentOn]() -> Routine {
    co_await NextFrame{};
    throw std::runtime_error("half-way\nthrough");
    wentOn = true;
  };
  EXPECT_NONFATAL_FAILURE(
      {
        Holder().StartRoutine(throws());
        Holder().StartRoutine(Waits({0.1f}));
        Run(10);
      },
      "A timed routine stopped on \"half-way\\nthrough\"");
  EXPECT_FALSE(wentOn);
  EXPECT_EQ(marks.size(), 2u);
  EXPECT_EQ(Holder().RunningRoutineCount(), 0u);
  const auto& lines = dynamic_cast<platform::MemoryLog&>(engine.Log()).Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "A timed routine stopped on \"half-way\\nthrough\"");
}

TEST_F(RoutineTest, TeardownEndsEveryRoutine) {
  Start();
  Holder().StartRoutine(Waits({0.1f}));
  engine.Quit();
  Run(20);
  EXPECT_EQ(marks, (std::vector<std::uint64_t>{0}));
  EXPECT_EQ(GetScene().RunningRoutineCount(), 0u);
}

}  // namespace
