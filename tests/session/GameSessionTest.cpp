// The one session every front end starts: the game runs on the parts it is handed, and on
// nothing of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Assets.h"
#include "Clock.h"
#include "GameContent.h"
#include "GameSession.h"
#include "GameTexts.h"
#include "KeyValueStore.h"
#include "Log.h"
#include "Random.h"
#include "SystemInfo.h"

namespace {

// Counts the frames it is asked to draw, keeps the texts drawn in the last one and a line for
// everything drawn in every frame.
class RecordingRenderer : public platform::IRenderer {
 public:
  explicit RecordingRenderer(int& frames, std::vector<std::string>& texts,
                             std::vector<std::string>& draws)
      : _frames(frames), _texts(texts), _draws(draws) {}
  void BeginFrame() override {
    _texts.clear();
    _draws.push_back("frame");
  }
  void DrawImage(const platform::Rect& rect, const platform::Image& image) override {
    Draw(rect, "image " + image.GetSprite().path, image.GetColor().a);
  }
  void DrawText(const platform::Rect& rect, const platform::Text& text, float scale) override {
    _texts.push_back(text.GetText());
    Draw(rect, "text " + text.GetText(), scale);
  }
  void EndFrame() override { ++_frames; }

 private:
  void Draw(const platform::Rect& rect, const std::string& what, float value) {
    _draws.push_back(what + " " + std::to_string(rect.x) + " " + std::to_string(rect.y) + " " +
                     std::to_string(rect.width) + " " + std::to_string(rect.height) + " " +
                     std::to_string(value));
  }

  int& _frames;
  std::vector<std::string>& _texts;
  std::vector<std::string>& _draws;
};

constexpr platform::CivilDateTime MORNING{2026, 3, 1, 9, 0, 0};

struct HandedParts {
  platform::SystemLanguage systemLanguage = platform::SystemLanguage::Russian;
  platform::MemoryStore store;
  platform::ManualClock clock{platform::TicksFromCivil(MORNING), 0};
  std::vector<std::string> logLines;
  std::vector<std::string> events;
  std::vector<std::string> texts;
  std::vector<std::string> draws;
  int frames = 0;

  platform::EngineParts Parts() {
    platform::EngineParts parts;
    parts.store = std::make_unique<platform::StoreReference>(store);
    parts.random = std::make_unique<platform::SeededRandom>(3);
    parts.clock = std::make_unique<platform::ClockReference>(clock);
    auto log = std::make_unique<platform::MemoryLog>();
    log->listener = [this](std::string_view line) { logLines.emplace_back(line); };
    parts.log = std::move(log);
    parts.system = std::make_unique<platform::FixedSystemInfo>(systemLanguage);
    parts.assets = std::make_unique<platform::AssetDatabase>(GameContentDirectory());
    parts.renderer = std::make_unique<RecordingRenderer>(frames, texts, draws);
    parts.events = [this](std::string_view text) { events.emplace_back(text); };
    return parts;
  }
};

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(GameSessionTest, TheGameRunsOnThePartsItIsHanded) {
  HandedParts handed;
  {
    GameSession session(handed.Parts());
    // Typing before the game has started presses nothing and breaks nothing.
    session.Typed("a");
    session.Escape();
    session.Start();
    EXPECT_TRUE(session.IsRunning());
    for (int frame = 1; frame <= 150; ++frame) session.Loop().Frame(frame / 60.0);
    EXPECT_EQ(handed.frames, 150);
    // The first run took the handed system's language, and stored it in the handed store.
    EXPECT_EQ(handed.store.GetString("Language"), "Russian");
    EXPECT_TRUE(Contains(handed.texts, "Играть")) << "the menu drawn in Russian";
    EXPECT_TRUE(Contains(handed.logLines, "Focus"));
  }
  // Gone, the game lost its focus, stored when it did, and reported leaving the tutorial
  // unfinished.
  EXPECT_TRUE(Contains(handed.logLines, "Focus out"));
  EXPECT_TRUE(handed.store.HasKey("Saved date time"));
  EXPECT_EQ(handed.events, std::vector<std::string>{"Leave without tutorial complete"});
}

// Every object of the scene with its place, look and components, in the scene's order.
std::vector<std::string> SceneTree(const platform::Scene& scene) {
  std::vector<std::string> tree;
  for (const platform::GameObject* object : scene.AllObjects()) {
    const platform::Transform& transform = object->GetTransform();
    std::string line = object->Name() + (object->ActiveSelf() ? " on " : " off ") +
                       std::to_string(transform.LocalPosition().x) + " " +
                       std::to_string(transform.LocalPosition().y) + " " +
                       std::to_string(transform.LocalScale().x) + " " +
                       std::to_string(transform.Size().x) + " " +
                       std::to_string(object->Components().size());
    if (const auto* text = object->GetComponent<platform::Text>()) line += " " + text->GetText();
    tree.push_back(std::move(line));
  }
  return tree;
}

struct StartedGame {
  std::vector<std::string> tree;
  std::vector<std::string> screens;  // in drawing order
  std::vector<std::string> draws;
  std::vector<std::string> logLines;
  std::vector<std::string> events;
  std::vector<platform::StoredEntry> store;
};

// A start with the loading screen shown first or not, then 3 s of frames, a tap on Play and 3 s
// more.
StartedGame PlayedStart(HandedParts& handed, bool loadingFirst) {
  StartedGame game;
  {
    GameSession session(handed.Parts());
    if (loadingFirst) {
      session.ShowLoadingScreen();
      handed.draws.clear();
    }
    session.Start();
    game.tree = SceneTree(session.GetEngine().GetScene());
    for (const auto& screen : session.GetEngine().GetScene().FindObject("Screens")->Children()) {
      game.screens.push_back(screen->Name());
    }
    for (int frame = 0; frame <= 360; ++frame) {
      if (frame == 180) {
        session.Pointer(platform::PointerAction::Down, {540.0f, 270.0f});
        session.Pointer(platform::PointerAction::Up, {540.0f, 270.0f});
      }
      session.Loop().Frame(frame / 60.0);
    }
  }
  game.draws = handed.draws;
  game.logLines = handed.logLines;
  game.events = handed.events;
  game.store = handed.store.Entries();
  return game;
}

// A front end that draws the loading screen before the rest is built shows it in the language
// the game starts in, writes nothing before the start, and then plays the very same game.
TEST(GameSessionTest, TheLoadingScreenShownFirstLeavesTheGameAsItWas) {
  struct Case {
    const char* name;
    platform::SystemLanguage system;
    const char* stored;  // the stored language, if any
    Language shown;
  };
  constexpr std::array<Case, 4> CASES{{
      {"first run, Russian system", platform::SystemLanguage::Russian, nullptr, Language::Russian},
      {"first run, English system", platform::SystemLanguage::English, nullptr, Language::English},
      {"English kept", platform::SystemLanguage::Russian, "English", Language::English},
      {"a damaged language", platform::SystemLanguage::English, "Klingon", Language::Russian},
  }};
  for (const Case& test : CASES) {
    SCOPED_TRACE(test.name);
    const auto prepare = [&test](HandedParts& handed) {
      handed.systemLanguage = test.system;
      if (test.stored != nullptr) handed.store.SetString("Language", test.stored);
    };
    HandedParts loading;
    HandedParts first;
    HandedParts all;
    prepare(loading);
    prepare(first);
    prepare(all);
    {
      GameSession session(loading.Parts());
      session.ShowLoadingScreen();
      EXPECT_EQ(loading.frames, 1);
      EXPECT_EQ(loading.texts,
                (std::vector<std::string>{GameTexts::Get(test.shown, "game.title"),
                                          GameTexts::Get(test.shown, "loading.caption")}));
      EXPECT_EQ(loading.store.Entries().size(), test.stored != nullptr ? 1u : 0u)
          << "nothing stored yet";
      EXPECT_TRUE(loading.logLines.empty());
    }
    const StartedGame shownFirst = PlayedStart(first, true);
    const StartedGame allAtOnce = PlayedStart(all, false);
    EXPECT_EQ(shownFirst.tree, allAtOnce.tree);
    EXPECT_EQ(shownFirst.screens,
              (std::vector<std::string>{"Background", "GameScreen", "MenuScreen", "HintScreen",
                                        "SettingsScreen", "ThemesScreen", "WinScreen", "LoseScreen",
                                        "HeartsScreen", "ComingSoonScreen", "HeartsNotice",
                                        "LoadingScreen"}))
        << "the loading screen over everything";
    EXPECT_EQ(shownFirst.draws, allAtOnce.draws);
    EXPECT_EQ(shownFirst.logLines, allAtOnce.logLines);
    EXPECT_EQ(shownFirst.events, allAtOnce.events);
    ASSERT_EQ(shownFirst.store.size(), allAtOnce.store.size());
    for (std::size_t i = 0; i < shownFirst.store.size(); ++i) {
      EXPECT_EQ(shownFirst.store[i].key, allAtOnce.store[i].key);
      EXPECT_EQ(shownFirst.store[i].value, allAtOnce.store[i].value);
    }
    EXPECT_TRUE(Contains(shownFirst.events, "StartCountrieslevel 1")) << "Play was tapped";
  }
}

}  // namespace
