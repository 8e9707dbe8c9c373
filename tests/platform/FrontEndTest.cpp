// The pieces every window front end shares: the frame loop, the viewport and the art library.

#include <gtest/gtest.h>

#include <cmath>

#include "ArtLibrary.h"
#include "EngineTestSupport.h"
#include "FrameLoop.h"
#include "Log.h"
#include "Viewport.h"

namespace {

using Calls = std::vector<std::string>;
using enginetest::EngineTest;
using enginetest::Probe;
using platform::FrameLoop;
using platform::PixelRect;
using platform::Vector2;
using platform::Viewport;

// ---- Frame loop

class FrameLoopTest : public EngineTest {
 protected:
  void SetUp() override {
    Start([this](platform::Scene& scene) { scene.CreateObject("A").AddComponent<Probe>(journal); });
    journal->clear();
  }
  FrameLoop loop{engine};
};

TEST_F(FrameLoopTest, EachFrameRunsTheRealElapsedTimeCappedAfterAStall) {
  struct Step {
    double now;
    float expected;
  };
  const Step steps[] = {
      {100.0, 0.0f},                               // the first frame has nothing before it
      {100.016, 0.016f},                           // a display refresh
      {100.050, 0.034f},                           // a slow frame still counts in full
      {160.0, float(FrameLoop::MAXFRAMESECONDS)},  // a stall of a minute is cut short
      {159.0, 0.0f},                               // a clock that steps back counts as no time
      {159.1, 0.1f},                               // and the next frame counts from there
  };
  double total = 0.0;
  for (const Step& step : steps) {
    const float ran = loop.Frame(step.now);
    EXPECT_NEAR(ran, step.expected, 1e-5) << "at " << step.now;
    total += ran;
  }
  EXPECT_NEAR(engine.Time(), total, 1e-5);
  EXPECT_EQ(engine.FrameCount(), std::size(steps));
}

TEST_F(FrameLoopTest, TheGameHasFocusWhileTheWindowIsFocusedAndShown) {
  loop.SetWindowFocus(false);  // another window is in front
  loop.SetWindowShown(false);  // then minimised
  loop.SetWindowFocus(true);   // a focus event while still minimised
  loop.SetWindowShown(true);   // restored
  loop.SetWindowShown(true);   // told twice: nothing more
  EXPECT_EQ(*journal, (Calls{"A.FocusOut", "A.Focus"}));
}

TEST_F(FrameLoopTest, ClosingIsAFocusLossThenTheQuit) {
  loop.Frame(1.0);
  loop.Close();
  EXPECT_EQ(*journal, (Calls{"A.FocusOut", "A.OnDisable", "A.OnDestroy"}));
  EXPECT_FALSE(loop.IsRunning());
  loop.Frame(2.0);  // a frame after the close does nothing
  EXPECT_EQ(engine.FrameCount(), 1u);
}

// ---- Viewport

struct ViewportCase {
  const char* name;
  Vector2 window;
  Vector2 drawable;
  PixelRect area;  // the design in drawable pixels
};

class ViewportTest : public testing::TestWithParam<ViewportCase> {};

TEST_P(ViewportTest, TheDesignIsLetterboxedAndPointsMapBackToDesignUnits) {
  const ViewportCase& c = GetParam();
  const Viewport viewport(c.window, c.drawable);
  const PixelRect area = viewport.DesignArea();
  EXPECT_NEAR(area.x, c.area.x, 0.01f);
  EXPECT_NEAR(area.y, c.area.y, 0.01f);
  EXPECT_NEAR(area.width, c.area.width, 0.01f);
  EXPECT_NEAR(area.height, c.area.height, 0.01f);

  // The design's bottom left corner and a point near its top right, from window units.
  const float toWindow = c.window.x / c.drawable.x;
  const Vector2 bottomLeft =
      viewport.DesignPointFromWindow({area.x * toWindow, (area.y + area.height) * toWindow});
  EXPECT_NEAR(bottomLeft.x, 0.0f, 0.01f);
  EXPECT_NEAR(bottomLeft.y, 0.0f, 0.01f);
  const Vector2 key =
      viewport.DesignPointFromFraction({(area.x + area.width * 0.75f) / c.drawable.x,
                                        (area.y + area.height * 0.25f) / c.drawable.y});
  EXPECT_NEAR(key.x, 810.0f, 0.05f);
  EXPECT_NEAR(key.y, 1440.0f, 0.05f);

  // A design rectangle lands where the area says, y flipped.
  const PixelRect cell = viewport.ToPixels({0.0f, 1820.0f, 108.0f, 100.0f});
  const float scale = area.width / 1080.0f;
  EXPECT_NEAR(cell.x, area.x, 0.01f);
  EXPECT_NEAR(cell.y, area.y, 0.01f);
  EXPECT_NEAR(cell.width, 108.0f * scale, 0.01f);
  EXPECT_NEAR(cell.height, 100.0f * scale, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ViewportTest,
    testing::Values(ViewportCase{"Exact", {540, 960}, {540, 960}, {0, 0, 540, 960}},
                    ViewportCase{"Wide", {1000, 960}, {1000, 960}, {230, 0, 540, 960}},
                    ViewportCase{"Tall", {540, 1200}, {540, 1200}, {0, 120, 540, 960}},
                    ViewportCase{"HighDensity", {540, 960}, {1080, 1920}, {0, 0, 1080, 1920}},
                    ViewportCase{
                        "HighDensityWide", {800, 600}, {1600, 1200}, {462.5f, 0, 675, 1200}}),
    [](const testing::TestParamInfo<ViewportCase>& info) { return info.param.name; });

TEST(ViewportEdgeTest, AMinimisedWindowOfNoSizeKeepsTheMappingFinite) {
  const Viewport viewport({0, 0}, {0, 0});
  const Vector2 point = viewport.DesignPointFromWindow({0, 0});
  EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y));
  EXPECT_GT(viewport.PixelsPerUnit(), 0.0f);
}

// ---- Art library

class ArtLibraryTest : public testing::Test {
 protected:
  platform::MemoryLog log;
  platform::AssetDatabase assets{std::filesystem::path(CRYPTOPHRASE_TEST_FIXTURES) / "art", &log};
  platform::ArtLibrary art{assets, &log};
};

TEST_F(ArtLibraryTest, ASpritePathIsAnSvgFileUnderTheContentFolder) {
  const auto& file = art.FileFor({"Art/Test/Disc"});
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->filename(), "Disc.svg");
  EXPECT_TRUE(std::filesystem::is_regular_file(*file));
  EXPECT_EQ(art.RelativeFile({"Art/Test/Disc"}), "Art/Test/Disc.svg");
  EXPECT_FALSE(art.FileFor({""}).has_value());  // no sprite: a plain rectangle, no line
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ArtLibraryTest, AMissingFileIsReportedOnceHoweverOftenItIsDrawn) {
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_FALSE(art.FileFor({"Art/UI/Heart"}).has_value());
    EXPECT_FALSE(art.FileFor({"Art/UI/Plus"}).has_value());
  }
  EXPECT_EQ(log.Lines(),
            (std::vector<std::string>{"art/Art/UI/Heart.svg: missing; drawn as a plain rectangle",
                                      "art/Art/UI/Plus.svg: missing; drawn as a plain rectangle"}));
}

TEST_F(ArtLibraryTest, APathLeavingTheContentFolderIsRefused) {
  for (const char* path : {"../art/Art/Test/Disc", "/etc/passwd", "Art/../../art/Art/Test/Disc"}) {
    EXPECT_FALSE(art.FileFor({path}).has_value()) << path;
    EXPECT_FALSE(art.RelativeFile({path}).has_value()) << path;
  }
  EXPECT_EQ(log.Lines().size(), 3u);
}

TEST_F(EngineTest, TheSpritePathTableNamesEverySpriteOfTheSceneOnceHiddenOnesIncluded) {
  Start([](platform::Scene& scene) {
    platform::GameObject& card = AddPanel(scene, "Card", {100, 100}, {50, 50});
    card.GetComponent<platform::Image>()->SetSprite({"Art/Card"});
    platform::GameObject& flag = AddPanel(scene, "Flag", {100, 100}, {10, 10}, &card);
    flag.GetComponent<platform::Image>()->SetSprite({"Art/Flags/Brazil"});
    flag.SetActive(false);
    AddPanel(scene, "Again", {0, 0}, {1, 1})
        .GetComponent<platform::Image>()
        ->SetSprite({"Art/Card"});
    AddPanel(scene, "Plain", {0, 0}, {1, 1});
  });
  EXPECT_EQ(platform::ArtLibrary::SpritePaths(GetScene()),
            (std::vector<std::string>{"Art/Card", "Art/Flags/Brazil"}));
}

}  // namespace
