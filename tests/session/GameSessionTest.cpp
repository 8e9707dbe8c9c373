// The one session every front end starts: the game runs on the parts it is handed, and on
// nothing of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Assets.h"
#include "Clock.h"
#include "GameContent.h"
#include "GameSession.h"
#include "KeyValueStore.h"
#include "Log.h"
#include "Random.h"
#include "SystemInfo.h"

namespace {

// Counts the frames it is asked to draw and keeps the texts drawn in the last one.
class RecordingRenderer : public platform::IRenderer {
 public:
  explicit RecordingRenderer(int& frames, std::vector<std::string>& texts)
      : _frames(frames), _texts(texts) {}
  void BeginFrame() override { _texts.clear(); }
  void DrawImage(const platform::Rect&, const platform::Image&) override {}
  void DrawText(const platform::Rect&, const platform::Text& text, float) override {
    _texts.push_back(text.GetText());
  }
  void EndFrame() override { ++_frames; }

 private:
  int& _frames;
  std::vector<std::string>& _texts;
};

struct HandedParts {
  platform::MemoryStore store;
  platform::ManualClock clock{platform::TicksFromCivil({2026, 3, 1, 9, 0, 0}), 0};
  std::vector<std::string> logLines;
  std::vector<std::string> events;
  std::vector<std::string> texts;
  int frames = 0;

  platform::EngineParts Parts() {
    platform::EngineParts parts;
    parts.store = std::make_unique<platform::StoreReference>(store);
    parts.random = std::make_unique<platform::SeededRandom>(3);
    parts.clock = std::make_unique<platform::ClockReference>(clock);
    auto log = std::make_unique<platform::MemoryLog>();
    log->listener = [this](std::string_view line) { logLines.emplace_back(line); };
    parts.log = std::move(log);
    parts.system = std::make_unique<platform::FixedSystemInfo>(platform::SystemLanguage::Russian);
    parts.assets = std::make_unique<platform::AssetDatabase>(GameContentDirectory());
    parts.renderer = std::make_unique<RecordingRenderer>(frames, texts);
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

}  // namespace
