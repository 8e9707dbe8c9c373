#include "GameSession.h"

#include <cmath>
#include <utility>

#include "AnalyticsSdk.h"
#include "SqliteStore.h"

namespace {

// The session's log seen from an engine, which must not own it: the store and the session still
// write to it after the engine is gone.
class LogReference : public platform::ILog {
 public:
  explicit LogReference(platform::ILog& log) : _log(log) {}
  void Write(std::string_view line) override { _log.Write(line); }

 private:
  platform::ILog& _log;
};

std::unique_ptr<platform::ISystemInfo> SystemInfoFor(
    std::optional<platform::SystemLanguage> language) {
  if (language) return std::make_unique<platform::FixedSystemInfo>(*language);
  return std::make_unique<platform::EnvironmentSystemInfo>();
}

void WriteStored(platform::IKeyValueStore& store, const platform::StoredEntry& entry) {
  if (const auto* number = std::get_if<std::int32_t>(&entry.value)) {
    store.SetInt(entry.key, *number);
  } else {
    store.SetString(entry.key, std::get<std::string>(entry.value));
  }
}

}  // namespace

void GameSession::SessionLog::Write(std::string_view line) {
  _file.Write(line);
  if (_listener) _listener(line);
}

GameSession::GameSession(std::filesystem::path dataDirectory,
                         std::unique_ptr<platform::ManualClock> clock, Listener listener)
    : _dataDirectory(std::move(dataDirectory)),
      _manualClock(clock.get()),
      _listener(std::move(listener)),
      _log(_dataDirectory / LOGFILE, _listener.logLine) {
  if (clock) {
    _clock = std::move(clock);
  } else {
    _clock = std::make_unique<platform::SystemClock>();
  }
}

GameSession::~GameSession() {
  Quit();
}

void GameSession::Start(const Setup& setup) {
  if (_engine) return;
  platform::EngineParts parts = platform::HeadlessParts(setup.seed);
  auto store = std::make_unique<platform::SqliteStore>(_dataDirectory / STOREFILE, &_log);
  for (const platform::StoredEntry& entry : setup.storedValues) WriteStored(*store, entry);
  parts.store = std::move(store);
  parts.clock = std::make_unique<platform::ClockReference>(*_clock);
  parts.log = std::make_unique<LogReference>(_log);
  parts.system = SystemInfoFor(setup.systemLanguage);
  if (setup.frontEndParts) setup.frontEndParts(parts);
  _engine = std::make_unique<platform::Engine>(std::move(parts));

  platform::AnalyticsSdk& analytics = _engine->Analytics();
  const platform::IClock& clock = *_clock;
  analytics.SetSink(platform::JsonLinesSink(_dataDirectory / EVENTSFILE, [&clock] {
    return platform::FormatIsoDateTime(clock.LocalNowTicks());
  }));
  analytics.EventReported.Add([this](const std::string& text) {
    if (_listener.event) _listener.event(text);
  });
  _engine->Start([this](platform::Scene& scene) { _game = GameScene::Build(scene); });
}

void GameSession::Quit() {
  if (!_engine) return;
  _engine.reset();
  _game = GameScene{};
}

void GameSession::RunFrames(double seconds) {
  const auto frames = std::llround(seconds / FRAME);
  for (long long frame = 0; frame < frames && _engine; ++frame) Frame();
}

void GameSession::Tap(Vector3 point) {
  _engine->QueuePointer(platform::PointerAction::Down, {point.x, point.y});
  _engine->QueuePointer(platform::PointerAction::Up, {point.x, point.y});
  Frame();
}

void GameSession::SetFocus(bool focus) {
  _engine->SetFocus(focus);
}

void GameSession::Away(double minutes) {
  _engine->SetFocus(false);
  if (_manualClock) _manualClock->AdvanceSeconds(minutes * 60.0);
  _engine->SetFocus(true);
}

void GameSession::Frame() {
  if (_manualClock) _manualClock->AdvanceSeconds(FRAME);
  _engine->Frame(FRAME);
}
