#include "WebGame.h"

#include <nlohmann/json.hpp>
#include <string>

#include "BrowserLog.h"
#include "BrowserSystemInfo.h"
#include "LocalStorageStore.h"
#include "MusicPlayer.h"
#include "PageCalls.h"

namespace {

platform::EngineParts BrowserParts() {
  platform::EngineParts parts;
  auto log = std::make_unique<BrowserLog>();
  parts.store = std::make_unique<LocalStorageStore>(log.get());
  // Printed, as every start's seed is, so that a run can be played again with the same draws.
  const std::uint64_t seed = platform::EntropySeed();
  log->Write("seed: " + std::to_string(seed));
  parts.random = std::make_unique<platform::SeededRandom>(seed);
  parts.clock = std::make_unique<platform::SystemClock>();
  parts.assets = std::make_unique<platform::AssetDatabase>(WebGame::CONTENTFOLDER, log.get());
  parts.log = std::move(log);
  parts.system = std::make_unique<BrowserSystemInfo>();
  parts.audio =
      std::make_unique<platform::MusicPlayer>(*parts.assets, WebGame::SAMPLERATE, parts.log.get());
  parts.renderer = std::make_unique<CanvasRenderer>();
  return parts;
}

// Each event as a JSON line of local time and text, as the desktop writes them to its file.
platform::AnalyticsSdk::Sink PageEventSink(const platform::IClock& clock) {
  return [&clock](std::string_view text) {
    const nlohmann::json line{{"time", platform::FormatIsoDateTime(clock.LocalNowTicks())},
                              {"event", std::string(text)}};
    PageRecordEvent(line.dump().c_str());
  };
}

}  // namespace

WebGame::WebGame() {
  platform::EngineParts parts = BrowserParts();
  _renderer = static_cast<CanvasRenderer*>(parts.renderer.get());
  _music = static_cast<platform::MusicPlayer*>(parts.audio.get());
  _engine = std::make_unique<platform::Engine>(std::move(parts));
  _art = std::make_unique<platform::ArtLibrary>(_engine->Assets(), &_engine->Log());
  _renderer->SetArt(_art.get());
  _engine->Analytics().SetSink(PageEventSink(_engine->Clock()));
  _loop = std::make_unique<platform::FrameLoop>(*_engine);
  _engine->Start([this](platform::Scene& scene) { _game = GameScene::Build(scene); });
  _typing =
      std::make_unique<platform::TypedInput>(*_engine, _game.TypingTargets(_engine->GetScene()));
  _mirror.Attach(_game, _engine->GetScene(), _engine->AdLayer());
}

WebGame::~WebGame() {
  _loop->Close();
}

void WebGame::Frame(double nowSeconds) {
  _loop->Frame(nowSeconds);
  if (_engine->FrameCount() % MIRRORFRAMES == 1) _mirror.Update(_renderer->GetViewport());
}

void WebGame::Pointer(platform::PointerAction action, platform::Vector2 point) {
  _engine->QueuePointer(action, _renderer->GetViewport().DesignPointFromWindow(point));
}

void WebGame::Resize(platform::Vector2 pageSize, platform::Vector2 pixels) {
  _renderer->SetViewport(platform::Viewport(pageSize, pixels));
}

void WebGame::SetShown(bool shown) {
  _loop->SetWindowShown(shown);
}

void WebGame::Activate(int id) {
  if (const auto centre = _mirror.CentreOf(id)) {
    _engine->QueuePointer(platform::PointerAction::Down, *centre);
    _engine->QueuePointer(platform::PointerAction::Up, *centre);
  }
}

void WebGame::Typed(std::string_view utf8) {
  _typing->OnTextTyped(utf8);
}

void WebGame::Escape() {
  _typing->OnEscape();
}

void WebGame::RenderSound(float* samples, std::size_t frames) {
  _music->Render(samples, frames);
}
