#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"

namespace {

using enginetest::EngineTest;
using enginetest::Journal;
using enginetest::Probe;
using platform::GameObject;
using platform::Scene;

using Calls = std::vector<std::string>;

// ---- Transforms

TEST(SceneTransformTest, WorldValuesComposeThroughTheParents) {
  Scene scene;
  GameObject& root = scene.CreateObject("Root");
  root.GetTransform().SetLocalPosition({100.0f, 200.0f, 0.0f});
  root.GetTransform().SetLocalScale({2.0f, 0.5f, 1.0f});
  GameObject& child = root.AddChild("Child");
  child.GetTransform().SetLocalPosition({10.0f, 10.0f, 1.0f});
  child.GetTransform().SetLocalScale({3.0f, 3.0f, 3.0f});
  GameObject& grandchild = child.AddChild("Grandchild");
  grandchild.GetTransform().SetLocalPosition({1.0f, 2.0f, 0.0f});

  EXPECT_EQ(child.GetTransform().Position(), (Vector3{120.0f, 205.0f, 1.0f}));
  EXPECT_EQ(child.GetTransform().LossyScale(), (Vector3{6.0f, 1.5f, 3.0f}));
  EXPECT_EQ(grandchild.GetTransform().Position(), (Vector3{126.0f, 208.0f, 1.0f}));
  EXPECT_EQ(grandchild.GetTransform().Parent(), &child.GetTransform());

  grandchild.GetTransform().SetPosition({132.0f, 211.0f, 4.0f});
  EXPECT_EQ(grandchild.GetTransform().LocalPosition(), (Vector3{2.0f, 4.0f, 1.0f}));
  EXPECT_EQ(grandchild.GetTransform().Position(), (Vector3{132.0f, 211.0f, 4.0f}));
}

TEST(SceneTransformTest, TheRectangleIsCentredAndScaledLikeTheObject) {
  Scene scene;
  GameObject& parent = scene.CreateObject("Parent");
  parent.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
  GameObject& box = parent.AddChild("Box");
  box.GetTransform().SetLocalPosition({50.0f, 50.0f, 0.0f});  // world (100, 100)
  box.GetTransform().SetSize({20.0f, 10.0f});                 // world 40 x 20

  EXPECT_TRUE(box.GetTransform().Contains({100.0f, 100.0f}));
  EXPECT_TRUE(box.GetTransform().Contains({119.0f, 109.0f}));
  EXPECT_FALSE(box.GetTransform().Contains({121.0f, 100.0f}));
  EXPECT_FALSE(box.GetTransform().Contains({100.0f, 111.0f}));

  const platform::Rect rect = platform::WorldRect(box.GetTransform());
  EXPECT_FLOAT_EQ(rect.x, 80.0f);
  EXPECT_FLOAT_EQ(rect.y, 90.0f);
  EXPECT_FLOAT_EQ(rect.width, 40.0f);
  EXPECT_FLOAT_EQ(rect.height, 20.0f);
}

TEST(SceneTest, ActiveInHierarchyFollowsEveryAncestorAndFindChildTakesPaths) {
  Scene scene;
  GameObject& screen = scene.CreateObject("Screen");
  GameObject& panel = screen.AddChild("Panel");
  GameObject& title = panel.AddChild("Title");
  EXPECT_EQ(screen.FindChild("Panel/Title"), &title);
  EXPECT_EQ(screen.FindChild("Panel/Nothing"), nullptr);

  screen.SetActive(false);
  EXPECT_TRUE(title.ActiveSelf());
  EXPECT_FALSE(title.ActiveInHierarchy());
  screen.SetActive(true);
  EXPECT_TRUE(title.ActiveInHierarchy());
  panel.SetActive(false);
  EXPECT_FALSE(title.ActiveInHierarchy());
  EXPECT_TRUE(screen.ActiveInHierarchy());
}

TEST(SceneTest, AllObjectsAreInDrawingOrder) {
  Scene scene;
  GameObject& a = scene.CreateObject("A");
  a.AddChild("A1").AddChild("A1a");
  a.AddChild("A2").SetActive(false);
  scene.CreateObject("B");
  std::vector<std::string> names;
  for (GameObject* object : scene.AllObjects()) names.push_back(object->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"A", "A1", "A1a", "A2", "B"}));
  names.clear();
  for (GameObject* object : scene.AllObjects(true)) names.push_back(object->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"A", "A1", "A1a", "B"}));
}

// ---- Life-cycle

class SceneLifeCycleTest : public EngineTest {
 protected:
  Probe& AddProbe(GameObject& object) { return object.AddComponent<Probe>(journal); }
};

TEST_F(SceneLifeCycleTest, EveryAwakeAndOnEnableComeBeforeAnyStartThenTheFocus) {
  Start([this](Scene& scene) {
    AddProbe(scene.CreateObject("A"));
    GameObject& b = scene.CreateObject("B");
    AddProbe(b);
    AddProbe(b.AddChild("B1"));
  });
  EXPECT_EQ(*journal,
            (Calls{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "B1.Awake", "B1.OnEnable",
                   "A.Start", "B.Start", "B1.Start", "A.Focus", "B.Focus", "B1.Focus"}));
}

TEST_F(SceneLifeCycleTest, AnInactiveObjectIsAwokenWhenFirstActivatedAndStartsBeforeTheNextFrame) {
  GameObject* hidden = nullptr;
  Start([&](Scene& scene) {
    GameObject& screen = scene.CreateObject("Screen");
    screen.SetActive(false);
    hidden = &screen.AddChild("Hidden");
    AddProbe(*hidden);
  });
  // Not awoken, so neither focus nor anything else reaches it.
  EXPECT_TRUE(journal->empty());

  hidden->Parent()->SetActive(true);
  EXPECT_EQ(*journal, (Calls{"Hidden.Awake", "Hidden.OnEnable"}));
  Run(1);
  EXPECT_EQ(*journal, (Calls{"Hidden.Awake", "Hidden.OnEnable", "Hidden.Start"}));

  journal->clear();
  hidden->Parent()->SetActive(false);
  hidden->Parent()->SetActive(true);
  Run(1);
  EXPECT_EQ(*journal, (Calls{"Hidden.OnDisable", "Hidden.OnEnable"}));
}

TEST_F(SceneLifeCycleTest, EnableAndDisableFollowTheHierarchyButNotAChildSwitchedOffByItself) {
  GameObject* parent = nullptr;
  GameObject* off = nullptr;
  Start([&](Scene& scene) {
    parent = &scene.CreateObject("Parent");
    AddProbe(*parent);
    AddProbe(parent->AddChild("On"));
    off = &parent->AddChild("Off");
    AddProbe(*off);
    off->SetActive(false);
  });
  journal->clear();

  parent->SetActive(false);
  parent->SetActive(false);  // no change, no call
  EXPECT_EQ(*journal, (Calls{"Parent.OnDisable", "On.OnDisable"}));
  journal->clear();
  parent->SetActive(true);
  EXPECT_EQ(*journal, (Calls{"Parent.OnEnable", "On.OnEnable"}));
  journal->clear();
  off->SetActive(true);
  EXPECT_EQ(*journal, (Calls{"Off.Awake", "Off.OnEnable"}));
}

TEST_F(SceneLifeCycleTest, AComponentAddedToARunningActiveObjectIsAwokenAtOnce) {
  Start();
  GameObject& object = GetScene().CreateObject("Late");
  AddProbe(object);
  EXPECT_EQ(*journal, (Calls{"Late.Awake", "Late.OnEnable"}));
  Run(1);
  EXPECT_EQ(journal->back(), "Late.Start");
}

// An Awake that switches its own object off: no OnEnable now, and Start waits for the object
// to be active again.
TEST_F(SceneLifeCycleTest, AwakeMaySwitchItsOwnObjectOff) {
  class SelfHiding : public platform::Component {
   public:
    explicit SelfHiding(Journal& journal) : _journal(journal) {}
    void Awake() override { GetGameObject().SetActive(false); }
    void OnEnable() override { _journal.push_back("OnEnable"); }
    void Start() override { _journal.push_back("Start"); }

   private:
    Journal& _journal;
  };
  GameObject* object = nullptr;
  Start([&](Scene& scene) {
    object = &scene.CreateObject("Shy");
    object->AddComponent<SelfHiding>(*journal);
  });
  Run(2);
  EXPECT_TRUE(journal->empty());
  object->SetActive(true);
  Run(1);
  EXPECT_EQ(*journal, (Calls{"OnEnable", "Start"}));
}

TEST_F(SceneLifeCycleTest, FixedUpdateReachesOnlyActiveObjects) {
  Probe* active = nullptr;
  Probe* inactive = nullptr;
  Start([&](Scene& scene) {
    active = &AddProbe(scene.CreateObject("Active"));
    GameObject& hidden = scene.CreateObject("Hidden");
    inactive = &AddProbe(hidden.AddChild("Child"));
    hidden.SetActive(false);
  });
  Run(60);
  EXPECT_EQ(active->fixedUpdates, 50);
  EXPECT_EQ(inactive->fixedUpdates, 0);
}

TEST_F(SceneLifeCycleTest, QuitLosesTheFocusThenTearsEverythingDown) {
  Start([this](Scene& scene) {
    AddProbe(scene.CreateObject("A"));
    GameObject& hidden = scene.CreateObject("Hidden");
    AddProbe(hidden);
    hidden.SetActive(false);
    GameObject& shown = scene.CreateObject("Shown");
    AddProbe(shown);
  });
  journal->clear();
  engine.Quit();
  EXPECT_EQ(*journal, (Calls{"A.FocusOut", "Shown.FocusOut", "A.OnDisable", "Shown.OnDisable",
                             "A.OnDestroy", "Shown.OnDestroy"}));
  EXPECT_FALSE(engine.IsRunning());
  journal->clear();
  engine.Quit();
  Run(1);
  EXPECT_TRUE(journal->empty());
}

TEST_F(SceneLifeCycleTest, FocusReachesAwokenComponentsOfInactiveObjectsOnEveryChange) {
  GameObject* object = nullptr;
  Start([&](Scene& scene) {
    object = &scene.CreateObject("A");
    AddProbe(*object);
  });
  object->SetActive(false);
  journal->clear();
  engine.SetFocus(false);
  engine.SetFocus(false);
  engine.SetFocus(true);
  EXPECT_EQ(*journal, (Calls{"A.FocusOut", "A.Focus"}));
}

// ---- Instantiate

class Tag : public platform::CopyableComponent<Tag> {
 public:
  int value = 0;
};
class Plain : public platform::Component {};

TEST_F(SceneLifeCycleTest, InstantiateCopiesChildrenAndCopyableComponents) {
  GameObject* original = nullptr;
  GameObject* holder = nullptr;
  Start([&](Scene& scene) {
    holder = &scene.CreateObject("Holder");
    holder->GetTransform().SetLocalPosition({100.0f, 0.0f, 0.0f});
    original = &scene.CreateObject("Circle");
    original->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    original->GetTransform().SetSize({30.0f, 30.0f});
    original->AddComponent<Tag>().value = 5;
    original->AddComponent<Plain>();
    AddProbe(*original);
    GameObject& label = original->AddChild("Label");
    label.AddComponent<platform::Text>().SetText("Ё");
    label.GetTransform().SetLocalPosition({0.0f, 4.0f, 0.0f});
    original->AddChild("Off").SetActive(false);
  });
  journal->clear();

  GameObject& copy = GetScene().Instantiate(*original, {150.0f, 60.0f, 0.0f}, holder);
  EXPECT_EQ(*journal, (Calls{"Circle.Awake", "Circle.OnEnable"}));
  EXPECT_EQ(copy.Parent(), holder);
  EXPECT_EQ(copy.Name(), "Circle");
  EXPECT_EQ(copy.GetTransform().Position(), (Vector3{150.0f, 60.0f, 0.0f}));
  EXPECT_EQ(copy.GetTransform().LocalScale(), (Vector3{2.0f, 2.0f, 1.0f}));
  EXPECT_EQ(copy.GetTransform().Size(), (platform::Vector2{30.0f, 30.0f}));
  ASSERT_NE(copy.GetComponent<Tag>(), nullptr);
  EXPECT_EQ(copy.GetComponent<Tag>()->value, 5);
  EXPECT_NE(copy.GetComponent<Tag>(), original->GetComponent<Tag>());
  EXPECT_EQ(&copy.GetComponent<Tag>()->GetGameObject(), &copy);
  EXPECT_EQ(copy.GetComponent<Plain>(), nullptr);

  ASSERT_EQ(copy.Children().size(), 2u);
  GameObject* label = copy.FindChild("Label");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetComponent<platform::Text>()->GetText(), "Ё");
  EXPECT_EQ(label->GetTransform().Position(), (Vector3{150.0f, 68.0f, 0.0f}));
  EXPECT_FALSE(copy.FindChild("Off")->ActiveSelf());

  // The copy is its own: changing it leaves the original as it was.
  copy.GetComponent<Tag>()->value = 9;
  label->GetComponent<platform::Text>()->SetText("Ж");
  EXPECT_EQ(original->GetComponent<Tag>()->value, 5);
  EXPECT_EQ(original->FindChild("Label")->GetComponent<platform::Text>()->GetText(), "Ё");
}

TEST_F(SceneLifeCycleTest, AnInactiveTemplateGivesAnInactiveCopyThatWakesWhenShown) {
  GameObject* original = nullptr;
  Start([&](Scene& scene) {
    original = &scene.CreateObject("Template");
    AddProbe(*original);
    original->SetActive(false);
  });
  GameObject& copy = GetScene().Instantiate(*original);
  EXPECT_FALSE(copy.ActiveSelf());
  EXPECT_TRUE(journal->empty());
  copy.SetActive(true);
  EXPECT_EQ(*journal, (Calls{"Template.Awake", "Template.OnEnable"}));
  EXPECT_EQ(GetScene().Roots().size(), 2u);
}

// ---- Destroy

TEST_F(SceneLifeCycleTest, DestroyTakesTheChildrenAtOnceAndFreesThemAtTheEndOfTheFrame) {
  GameObject* parent = nullptr;
  Start([&](Scene& scene) {
    parent = &scene.CreateObject("Parent");
    AddProbe(*parent);
    AddProbe(parent->AddChild("Child"));
    GameObject& asleep = parent->AddChild("Asleep");
    AddProbe(asleep);
    asleep.SetActive(false);
    scene.CreateObject("Other");
  });
  journal->clear();

  GameObject* child = parent->FindChild("Child");
  GetScene().Destroy(*parent);
  EXPECT_EQ(*journal,
            (Calls{"Parent.OnDisable", "Child.OnDisable", "Parent.OnDestroy", "Child.OnDestroy"}));
  EXPECT_TRUE(parent->IsDestroyed());
  EXPECT_TRUE(child->IsDestroyed());
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_EQ(GetScene().AllObjects().size(), 1u);
  GetScene().Destroy(*parent);  // twice is once
  EXPECT_EQ(journal->size(), 4u);

  EXPECT_EQ(GetScene().Roots().size(), 2u);  // still in place until the frame ends
  Run(1);
  ASSERT_EQ(GetScene().Roots().size(), 1u);
  EXPECT_EQ(GetScene().Roots()[0]->Name(), "Other");
}

// Destroys another object and its own in its first fixed step, then copies itself.
class Destroyer : public platform::CopyableComponent<Destroyer> {
 public:
  GameObject* victim = nullptr;
  int steps = 0;
  void FixedUpdate() override {
    if (++steps > 1 || victim == nullptr) return;
    Scene& scene = GetGameObject().GetScene();
    scene.Destroy(*victim);
    scene.Destroy(GetGameObject());
    scene.Instantiate(GetGameObject()).GetComponent<Destroyer>()->victim = nullptr;
  }
};

TEST_F(SceneLifeCycleTest, DestroyingObjectsFromInsideAHandlerIsSafe) {
  Start([&](Scene& scene) {
    Destroyer& destroyer = scene.CreateObject("Self").AddComponent<Destroyer>();
    GameObject& victim = scene.CreateObject("Victim");
    victim.AddChild("Child");
    AddProbe(victim).onFixedUpdate = [] { ADD_FAILURE() << "a destroyed object was stepped"; };
    destroyer.victim = &victim;
  });
  Run(3);
  ASSERT_EQ(GetScene().Roots().size(), 1u);
  EXPECT_EQ(GetScene().Roots()[0]->Name(), "Self");
  EXPECT_FALSE(GetScene().Roots()[0]->IsDestroyed());
}

TEST_F(SceneLifeCycleTest, ACopyMadeUnderItsOwnOriginalCopiesTheOriginalOnly) {
  GameObject* original = nullptr;
  Start([&](Scene& scene) {
    original = &scene.CreateObject("Node");
    original->AddChild("Leaf");
  });
  GameObject& copy = GetScene().Instantiate(*original, original);
  EXPECT_EQ(copy.Children().size(), 1u);
  EXPECT_EQ(original->Children().size(), 2u);
}

}  // namespace
