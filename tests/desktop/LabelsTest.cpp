// Every label of every screen and pop-up as the window and the page lay it out with the game's
// font: inside its button's inner box at the largest scale of the button's animation.

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ButtonBase.h"
#include "ButtonScene.h"
#include "CloseHeartScreenButton.h"
#include "CloseHintScreenButton.h"
#include "CloseSettingsScreen.h"
#include "HintButton.h"
#include "OpenThemeScreenButton.h"
#include "PlusHeartButton.h"
#include "RenderedFixture.h"
#include "RestartButton.h"
#include "SettingsButton.h"
#include "TextLayout.h"
#include "TextPainter.h"
#include "Tweens.h"
#include "Viewport.h"
#include "e2e/GameFixture.h"

namespace {

// How a front end spaces lines: the window as its font says, the page at 1.2 times the size.
class PageMeasure : public platform::ITextMeasure {
 public:
  explicit PageMeasure(platform::ITextMeasure& font) : _font(font) {}
  float Width(std::string_view utf8, float pixels) override { return _font.Width(utf8, pixels); }
  float LineHeight(float pixels) override { return pixels * 1.2f; }

 private:
  platform::ITextMeasure& _font;
};

// A front end at one shape: its measure and its drawable pixels per design unit.
struct Shape {
  std::string name;
  bool page;
  float pixelsPerUnit;
};

float PixelsPerUnit(platform::Vector2 window, float density) {
  return platform::Viewport(window, {window.x * density, window.y * density}).PixelsPerUnit();
}

// Windows of 9:16 at a few sizes; the page at 390 × 844 CSS px at density 3, less the insets of a
// phone with a notch (47 px above, 34 below).
const std::vector<Shape>& Shapes() {
  static const std::vector<Shape> shapes{
      {"window 360x640", false, PixelsPerUnit({360.0f, 640.0f}, 1.0f)},
      {"window 540x960", false, PixelsPerUnit({540.0f, 960.0f}, 1.0f)},
      {"window 1080x1920", false, PixelsPerUnit({1080.0f, 1920.0f}, 1.0f)},
      {"page 390x844", true, PixelsPerUnit({390.0f, 844.0f - 47.0f - 34.0f}, 3.0f)},
  };
  return shapes;
}

bool Inside(const platform::Rect& inner, const platform::Rect& outer) {
  constexpr float SLACK = 0.01f;
  return inner.x >= outer.x - SLACK && inner.y >= outer.y - SLACK &&
         inner.x + inner.width <= outer.x + outer.width + SLACK &&
         inner.y + inner.height <= outer.y + outer.height + SLACK;
}

class LabelsTest : public GameFixture {
 protected:
  using Visit = std::function<void(const std::string& moment)>;

  LabelsTest() { adOverlay = true; }

  // The scene's objects at every moment a player meets, from the first start on: the menu, its
  // pop-ups and the theme notice, each tutorial step, the hint screen, the lose screen and the win
  // screen; then the themes screen of a player past the lock.
  void Tour(platform::SystemLanguage language, const Visit& visit) {
    for (const auto& entry : store.Entries()) store.DeleteKey(entry.key);
    systemLanguage = language;
    Start();
    Run(2.3f);
    visit("menu");
    TapShownButton<SettingsButton>();
    Run(0.5f);
    visit("settings");
    TapShownButton<CloseSettingsScreen>();
    TapShownButton<PlusHeartButton>();
    Run(0.5f);
    visit("hearts");
    TapShownButton<CloseHeartScreenButton>();
    TapShownButton<OpenThemeScreenButton>();
    Run(0.3f);
    visit("theme notice");
    Run(3.0f);
    TourTheTutorial(language == platform::SystemLanguage::Russian ? u'И' : u'I', visit);
    TapShownButton<HintButton>();
    Run(0.5f);
    visit("hint");
    TapShownButton<CloseHintScreenButton>();
    Run(0.5f);
    LoseTheLevel();
    Run(0.3f);
    visit("lose");
    TapShownButton<RestartButton>();
    Run(0.5f);
    SolveBoard();
    Run(1.0f);
    visit("win");
    Quit();
    PresetLevel("Countries", 7);
    Start();
    Run(2.3f);
    TapShownButton<OpenThemeScreenButton>();
    Run(0.5f);
    visit("themes");
    Quit();
  }

  void TourTheTutorial(char16_t letter, const Visit& visit) {
    TapButton<StartLevelMenuButton>();
    Run(2.3f);
    const std::vector<LetterBox*> cells = game.phraseField->ShowLetterBoxesByLetter(letter);
    ASSERT_GE(cells.size(), 3u);
    for (std::size_t round = 0; round < 3; ++round) {
      visit("tutorial step " + std::to_string(2 * round + 1));
      TapCell(*cells[round]);
      visit("tutorial step " + std::to_string(2 * round + 2));
      PressKey(letter);
    }
    visit("tutorial step 7");
    TapCell(*EmptyCells().front());
    PressKey(game.phraseField->CurrentLetterBox()->Letter());
  }

  std::vector<const platform::Text*> ShownLabels() const {
    std::vector<const platform::Text*> labels;
    for (const platform::GameObject* object : engine->GetScene().AllObjects(true)) {
      const auto* label = object->GetComponent<platform::Text>();
      if (label != nullptr && !label->GetText().empty()) labels.push_back(label);
    }
    return labels;
  }

  // The button the label stands on: the nearest of its object and its parents with a button.
  static const platform::GameObject* ButtonOf(const platform::GameObject& label) {
    for (const platform::GameObject* object = &label; object; object = object->Parent()) {
      if (object->GetComponent<ButtonBase>() != nullptr) return object;
    }
    return nullptr;
  }

  // How much larger than now the label grows at the peak of every animation over it.
  float LargestGrowth(const platform::GameObject& label) const {
    float growth = 1.0f;
    for (const platform::GameObject* object = &label; object; object = object->Parent()) {
      const platform::Transform& transform = object->GetTransform();
      const float now = std::fabs(transform.LocalScale().x);
      const float largest = engine->Tweens().LargestScale(transform);
      if (now > 0.0f) growth *= largest / now;
    }
    return growth;
  }

  static std::string Where(const std::string& moment, const platform::Text& label) {
    std::string path = label.GetGameObject().Name();
    for (const auto* object = label.GetGameObject().Parent(); object; object = object->Parent()) {
      path = object->Name() + "/" + path;
    }
    return moment + ": " + path + " \"" + label.GetText() + "\"";
  }

  TextPainter painter;
};

// "Продолжить за рекламу" on the pulsing continue button wrapped over the highlight along its top;
// every label now keeps to its button's face, and lays out there at the peak of the pulse at
// every shape of the window and the page, without shrinking past two thirds of its size.
TEST_F(LabelsTest, EveryLabelFitsItsButtonsFaceAtItsLargestScaleInBothLanguages) {
  ASSERT_TRUE(rendered::Sdl().Ok()) << rendered::Sdl().Error();
  platform::ITextMeasure& window = painter.Measure();
  PageMeasure page(window);
  int buttonLabels = 0;
  int pulsing = 0;
  for (auto language : {platform::SystemLanguage::English, platform::SystemLanguage::Russian}) {
    Tour(language, [&](const std::string& moment) {
      for (const platform::Text* label : ShownLabels()) {
        const platform::GameObject& object = label->GetGameObject();
        const std::string where = Where(moment, *label);
        const platform::Rect box = platform::WorldRect(object.GetTransform());
        const platform::GameObject* button = ButtonOf(object);
        if (button != nullptr) {
          ++buttonLabels;
          const platform::Transform& transform = button->GetTransform();
          const Vector3 centre = transform.Position();
          const Vector3 scale = transform.LossyScale();
          const platform::Rect inner = ButtonInnerBox(transform.Size());
          const platform::Rect face{centre.x + inner.x * scale.x, centre.y + inner.y * scale.y,
                                    inner.width * scale.x, inner.height * scale.y};
          EXPECT_TRUE(Inside(box, face)) << where << " stands over its button's edge";
        }
        const float growth = LargestGrowth(object);
        pulsing += growth > 1.05f;
        for (const Shape& shape : Shapes()) {
          const float perUnit = shape.pixelsPerUnit * growth;
          const float asked = std::round(label->FontSize() * perUnit);
          const float width = std::round(box.width * perUnit);
          const float height = std::round(box.height * perUnit);
          platform::ITextMeasure& measure = shape.page ? page : window;
          const platform::TextLines lines =
              platform::TextLayout(measure).LayOut(label->GetText(), asked, width, height);
          const float tall =
              static_cast<float>(lines.lines.size()) * measure.LineHeight(lines.pixels);
          EXPECT_LE(tall, height) << where << " at " << shape.name;
          for (const std::string& line : lines.lines) {
            EXPECT_LE(measure.Width(line, lines.pixels), width) << where << " at " << shape.name;
          }
          EXPECT_GE(lines.pixels, asked * 2.0f / 3.0f) << where << " shrinks at " << shape.name;
        }
      }
    });
  }
  EXPECT_GT(buttonLabels, 20);
  EXPECT_GT(pulsing, 0) << "the continue button's pulse is read";
}

}  // namespace
