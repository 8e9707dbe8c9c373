#include <cmath>
#include <functional>

#include "AdOverlay.h"
#include "GameFixture.h"
#include "Renderer.h"

namespace {

using platform::GameObject;
using platform::Rect;

// What a finger can tap on a screen: every button, key, cell and theme card that a tap at its
// centre reaches, as the accessible layer lists them.
struct Target {
  const GameObject* object;
  Rect hit;
  bool pitched;  // a key or a cell, which stand closer than a finger's target
};

bool Reaches(const platform::Scene& scene, platform::Vector2 point, const GameObject& target) {
  for (const GameObject* hit = scene.HitTest(point); hit != nullptr; hit = hit->Parent()) {
    if (hit == &target) return true;
  }
  return false;
}

platform::Vector2 Centre(const Rect& rect) {
  return {rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
}

float Overlap(float from, float length, float otherFrom, float otherLength) {
  return std::min(from + length, otherFrom + otherLength) - std::max(from, otherFrom);
}

class TargetsTest : public GameFixture {
 protected:
  std::vector<Target> Targets() const {
    const platform::Scene& scene = engine->GetScene();
    std::vector<Target> targets;
    for (const GameObject* object : scene.AllObjects(true)) {
      const auto* cell = object->GetComponent<LetterBox>();
      const bool pitched = cell != nullptr || object->GetComponent<KeyboardKey>() != nullptr;
      const bool target = pitched || object->GetComponent<ButtonBase>() != nullptr ||
                          object->GetComponent<ThemeCard>() != nullptr;
      if (!target || (cell != nullptr && cell->State() == LetterBoxState::Hidden)) continue;
      const Rect hit = platform::WorldHitRect(object->GetTransform());
      if (Reaches(scene, Centre(hit), *object)) targets.push_back({object, hit, pitched});
    }
    return targets;
  }

  // Every target is at least a finger's size, or, for keys and cells, as wide as their pitch
  // (touching the next one in the row) and a finger's height; a tap anywhere in its area, up to
  // its corners, reaches it; no two areas overlap.
  void ExpectFingerSizedTargets(std::string_view screen, std::size_t atLeast) {
    SCOPED_TRACE(screen);
    const std::vector<Target> targets = Targets();
    EXPECT_GE(targets.size(), atLeast);
    for (const Target& target : targets) {
      const std::string name = target.object->Name();
      EXPECT_GE(target.hit.height, platform::MINIMUMTARGET - 0.01f) << name;
      EXPECT_GE(target.hit.y, platform::AdOverlay::BANNERHEIGHT) << name << ": the banner takes it";
      if (!target.pitched) {
        EXPECT_GE(target.hit.width, platform::MINIMUMTARGET - 0.01f) << name;
      }
      const platform::Vector2 centre = Centre(target.hit);
      for (float dx : {-1.0f, 1.0f}) {
        for (float dy : {-1.0f, 1.0f}) {
          const platform::Vector2 corner{centre.x + dx * (target.hit.width / 2.0f - 1.0f),
                                         centre.y + dy * (target.hit.height / 2.0f - 1.0f)};
          EXPECT_TRUE(Reaches(engine->GetScene(), corner, *target.object))
              << name << " at " << corner.x << ", " << corner.y;
        }
      }
      for (const Target& other : targets) {
        if (&other == &target) continue;
        const float across = Overlap(target.hit.x, target.hit.width, other.hit.x, other.hit.width);
        const float down = Overlap(target.hit.y, target.hit.height, other.hit.y, other.hit.height);
        EXPECT_FALSE(across > 0.01f && down > 0.01f) << name << " and " << other.object->Name();
        const bool sameRow = other.pitched && std::fabs(other.hit.y - target.hit.y) < 0.01f;
        if (target.pitched && sameRow && other.hit.x > target.hit.x &&
            other.hit.x - target.hit.x < target.hit.width * 1.5f) {
          EXPECT_NEAR(other.hit.x, target.hit.x + target.hit.width, 0.01f)
              << name << " and the next one, " << other.object->Name();
        }
      }
    }
  }

  void Open(const std::function<void()>& tap, std::string_view screen) {
    tap();
    Run(0.6f);  // a pop-up grows into place
    ASSERT_TRUE(Shown(screen)) << screen;
  }
};

// Every screen and pop-up, walked as a player does: the menu with its hearts, settings and theme
// choice; the board with its keys, cells and hint; the hearts, hint, lose and win pop-ups.
TEST_F(TargetsTest, EveryTargetOnEveryScreenIsAFingersSize) {
  PresetLevel("Countries", 6);
  store.SetInt("Saved hearts", 3);
  Start();
  Run(2.3f);
  ExpectFingerSizedTargets("menu", 4);
  Open([this] { TapButton<SettingsButton>(); }, "settings");
  ExpectFingerSizedTargets("settings", 4);
  TapButton<CloseSettingsScreen>();
  Open([this] { TapShownButton<PlusHeartButton>(); }, "hearts");
  ExpectFingerSizedTargets("hearts", 2);
  TapButton<CloseHeartScreenButton>();
  Open([this] { TapButton<OpenThemeScreenButton>(); }, "themes");
  ExpectFingerSizedTargets("themes", 4);
  TapButton<CloseThemesScreenButton>();
  Run(0.6f);

  TapButton<StartLevelMenuButton>();
  Run(2.3f);
  ASSERT_TRUE(Shown("game"));
  ExpectFingerSizedTargets("board", 33 + 10 + 2);
  Open([this] { TapButton<HintButton>(); }, "hint");
  ExpectFingerSizedTargets("hint", 2);
  TapButton<CloseHintScreenButton>();
  Run(0.6f);
  LoseTheLevel();
  Run(0.6f);
  ExpectFingerSizedTargets("lose", 3);
  TapButton<RestartButton>();
  Run(2.3f);
  SolveBoard();
  Run(0.8f);
  ASSERT_TRUE(Shown("win"));
  ExpectFingerSizedTargets("win", 2);
}

// A press near the edge of a button's area clicks it, although its pressed look shrinks it under
// the finger meanwhile; one let go outside the area lets go without a click.
TEST_F(TargetsTest, APressNearTheEdgeOfAButtonsAreaClicksIt) {
  SkipTutorial();
  Start();
  Run(2.3f);
  const platform::Transform& plus = Object("PlusHeartButton")->GetTransform();
  const Rect hit = platform::WorldHitRect(plus);
  const Rect picture = platform::WorldRect(plus);
  const platform::Vector2 edge{hit.x + 1.0f, hit.y + 1.0f};
  ASSERT_LT(edge.x, picture.x) << "outside the picture";
  engine->QueuePointer(platform::PointerAction::Down, edge);
  engine->QueuePointer(platform::PointerAction::Up, {edge.x - 3.0f, edge.y});
  Run(0.6f);
  EXPECT_FALSE(Shown("hearts")) << "let go outside the area";
  engine->QueuePointer(platform::PointerAction::Down, edge);
  engine->QueuePointer(platform::PointerAction::Up, edge);
  Run(0.6f);
  EXPECT_TRUE(Shown("hearts"));
}

// The ad layer's close button is reached over a finger's target around its picture.
TEST_F(TargetsTest, TheAdsCloseButtonIsAFingersSize) {
  adOverlay = true;
  PresetLevel("Countries", 13);
  Start();
  StartLevelFromMenu();
  platform::AdOverlay& ads = *engine->AdLayer();
  ASSERT_TRUE(ads.FullScreenShowing());
  const Rect picture = *ads.CloseButton();
  const Rect hit = *ads.CloseHitArea();
  EXPECT_GE(hit.width, platform::MINIMUMTARGET);
  EXPECT_GE(hit.height, platform::MINIMUMTARGET);
  EXPECT_NEAR(Centre(hit).x, Centre(picture).x, 0.01f);
  EXPECT_NEAR(Centre(hit).y, Centre(picture).y, 0.01f);
  const platform::Vector2 corner{hit.x + 1.0f, hit.y + 1.0f};  // outside the picture
  ASSERT_LT(corner.x, picture.x);
  engine->QueuePointer(platform::PointerAction::Down, corner);
  engine->QueuePointer(platform::PointerAction::Up, corner);
  Run(0.2f);
  EXPECT_FALSE(ads.FullScreenShowing());
}

}  // namespace
