#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"

namespace {

using enginetest::EngineTest;
using platform::GameObject;
using platform::PointerEventData;
using platform::Scene;
using platform::Vector2;

using Calls = std::vector<std::string>;

// Writes "name.Down", "name.Up", "name.Click" for the presses that reach it.
class Pressable : public platform::Component,
                  public platform::IPointerDownHandler,
                  public platform::IPointerUpHandler,
                  public platform::IPointerClickHandler {
 public:
  explicit Pressable(Calls& calls) : _calls(calls) {}
  void OnPointerDown(const PointerEventData&) override { Write("Down"); }
  void OnPointerUp(const PointerEventData&) override { Write("Up"); }
  void OnPointerClick(const PointerEventData&) override {
    Write("Click");
    if (onClick) onClick();
  }
  std::function<void()> onClick;

 private:
  void Write(const char* what) { _calls.push_back(GetGameObject().Name() + "." + what); }
  Calls& _calls;
};

class PointerTest : public EngineTest {
 protected:
  GameObject& Button(Scene& scene, std::string name, Vector2 centre, GameObject* parent = nullptr) {
    GameObject& button = AddPanel(scene, std::move(name), centre, {100.0f, 100.0f}, parent);
    button.AddComponent<Pressable>(calls);
    return button;
  }
  Calls calls;
};

TEST_F(PointerTest, AClickComesAfterTheUpOnTheElementThatHadTheDown) {
  Start([this](Scene& scene) { Button(scene, "Play", {500.0f, 500.0f}); });
  Tap({520.0f, 480.0f});
  EXPECT_EQ(calls, (Calls{"Play.Down", "Play.Up", "Play.Click"}));
  calls.clear();
  Tap({700.0f, 500.0f});  // beside it
  EXPECT_TRUE(calls.empty());
}

TEST_F(PointerTest, TheTopmostElementGetsThePress) {
  Start([this](Scene& scene) {
    GameObject& panel = Button(scene, "Panel", {500.0f, 500.0f});
    panel.GetTransform().SetSize({400.0f, 400.0f});
    Button(scene, "Child", {500.0f, 500.0f}, &panel);  // drawn after its parent
    Button(scene, "Later", {560.0f, 500.0f});          // a later root, over both
  });
  Tap({470.0f, 500.0f});
  Tap({590.0f, 500.0f});
  Tap({500.0f, 650.0f});
  EXPECT_EQ(calls, (Calls{"Child.Down", "Child.Up", "Child.Click", "Later.Down", "Later.Up",
                          "Later.Click", "Panel.Down", "Panel.Up", "Panel.Click"}));
}

TEST_F(PointerTest, TheHandlerIsLookedUpOnTheElementThenItsAncestors) {
  Start([this](Scene& scene) {
    GameObject& key = scene.CreateObject("Key");
    key.AddComponent<Pressable>(calls);
    GameObject& face = AddPanel(scene, "Face", {200.0f, 200.0f}, {80.0f, 80.0f}, &key);
    AddPanel(scene, "Letter", {200.0f, 200.0f}, {40.0f, 40.0f}, &face);
  });
  Tap({200.0f, 200.0f});
  EXPECT_EQ(calls, (Calls{"Key.Down", "Key.Up", "Key.Click"}));
}

TEST_F(PointerTest, InactiveElementsAndElementsUnderAnInactiveParentAreSkipped) {
  GameObject* cover = nullptr;
  GameObject* screen = nullptr;
  Start([&](Scene& scene) {
    Button(scene, "Behind", {500.0f, 500.0f});
    screen = &scene.CreateObject("Screen");
    Button(scene, "OnScreen", {500.0f, 500.0f}, screen);
    cover = &Button(scene, "Cover", {500.0f, 500.0f});
  });
  cover->SetActive(false);
  screen->SetActive(false);
  Tap({500.0f, 500.0f});
  EXPECT_EQ(calls, (Calls{"Behind.Down", "Behind.Up", "Behind.Click"}));
  calls.clear();
  screen->SetActive(true);
  Tap({500.0f, 500.0f});
  EXPECT_EQ(calls, (Calls{"OnScreen.Down", "OnScreen.Up", "OnScreen.Click"}));
}

// A pop-up's full-screen backdrop has no handler, but it catches the pointer, so the buttons
// behind it cannot be pressed while the pop-up's own button can.
TEST_F(PointerTest, APopUpBackdropBlocksWhatIsBehindIt) {
  GameObject* popUp = nullptr;
  Start([&](Scene& scene) {
    Button(scene, "MenuButton", {300.0f, 300.0f});
    popUp = &scene.CreateObject("PopUp");
    AddPanel(scene, "Backdrop", {540.0f, 960.0f}, {1080.0f, 1920.0f}, popUp);
    Button(scene, "Close", {800.0f, 1500.0f}, popUp);
  });
  Tap({300.0f, 300.0f});
  EXPECT_TRUE(calls.empty());
  Tap({800.0f, 1500.0f});
  EXPECT_EQ(calls, (Calls{"Close.Down", "Close.Up", "Close.Click"}));
  calls.clear();
  popUp->SetActive(false);
  Tap({300.0f, 300.0f});
  EXPECT_EQ(calls, (Calls{"MenuButton.Down", "MenuButton.Up", "MenuButton.Click"}));
}

TEST_F(PointerTest, ATextCatchesThePointerOnlyWhenToldTo) {
  platform::Text* label = nullptr;
  Start([&](Scene& scene) {
    Button(scene, "Button", {500.0f, 500.0f});
    GameObject& caption = scene.CreateObject("Caption");
    caption.GetTransform().SetSize({100.0f, 100.0f});
    caption.GetTransform().SetPosition({500.0f, 500.0f, 0.0f});
    label = &caption.AddComponent<platform::Text>();
  });
  Tap({500.0f, 500.0f});
  EXPECT_EQ(calls.size(), 3u);
  calls.clear();
  label->SetRaycastTarget(true);
  Tap({500.0f, 500.0f});
  EXPECT_TRUE(calls.empty());
}

// Down on one control and up on another is no click; the control that had the down still hears
// the up, so it can let go of its pressed look.
TEST_F(PointerTest, DownAndUpOnDifferentElementsIsNoClick) {
  Start([this](Scene& scene) {
    Button(scene, "A", {200.0f, 200.0f});
    Button(scene, "B", {600.0f, 200.0f});
  });
  Press({200.0f, 200.0f}, {600.0f, 200.0f});
  EXPECT_EQ(calls, (Calls{"A.Down", "A.Up"}));
  calls.clear();
  Press({200.0f, 200.0f}, {900.0f, 900.0f});  // released over nothing
  EXPECT_EQ(calls, (Calls{"A.Down", "A.Up"}));
  calls.clear();
  engine.QueuePointer(platform::PointerAction::Up, {600.0f, 200.0f});  // an up with no down
  Run(1);
  EXPECT_EQ(calls, (Calls{"B.Up"}));
}

TEST_F(PointerTest, DownAndUpMaySpanFramesAndAnElementHiddenMeanwhileIsNotClicked) {
  GameObject* button = nullptr;
  Start([&](Scene& scene) { button = &Button(scene, "Key", {200.0f, 200.0f}); });
  engine.QueuePointer(platform::PointerAction::Down, {200.0f, 200.0f});
  Run(3);
  engine.QueuePointer(platform::PointerAction::Up, {200.0f, 200.0f});
  Run(1);
  EXPECT_EQ(calls, (Calls{"Key.Down", "Key.Up", "Key.Click"}));
  calls.clear();

  engine.QueuePointer(platform::PointerAction::Down, {200.0f, 200.0f});
  Run(1);
  button->SetActive(false);
  engine.QueuePointer(platform::PointerAction::Up, {200.0f, 200.0f});
  Run(1);
  EXPECT_EQ(calls, (Calls{"Key.Down"}));
}

TEST_F(PointerTest, AClickHandlerMayDestroyItsOwnElement) {
  GameObject* button = nullptr;
  Start([&](Scene& scene) { button = &Button(scene, "Once", {200.0f, 200.0f}); });
  button->GetComponent<Pressable>()->onClick = [&] { GetScene().Destroy(*button); };
  Tap({200.0f, 200.0f});
  Tap({200.0f, 200.0f});
  EXPECT_EQ(calls, (Calls{"Once.Down", "Once.Up", "Once.Click"}));
  EXPECT_TRUE(GetScene().Roots().empty());
}

}  // namespace
