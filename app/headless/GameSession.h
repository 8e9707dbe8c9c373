#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "Clock.h"
#include "Engine.h"
#include "GameScene.h"
#include "KeyValueStore.h"
#include "Log.h"
#include "SystemInfo.h"

// The assembled game on the headless engine over a data folder. The store file, the log file and
// the events file live in the folder, and the wall clock belongs to the session, so a game
// started again reads what the last one wrote and sees the same time.
class GameSession {
 public:
  // The name of the player's data folder.
  static constexpr std::string_view APPLICATION = "cryptophrase";
  static constexpr std::string_view STOREFILE = "store.sqlite";
  static constexpr std::string_view LOGFILE = "log.txt";
  static constexpr std::string_view EVENTSFILE = "events.jsonl";
  static constexpr float FRAME = 1.0f / 60.0f;

  struct Setup {
    std::uint64_t seed = 1;
    std::optional<platform::SystemLanguage> systemLanguage;  // none: the environment's
    std::vector<platform::StoredEntry> storedValues;         // written before the game starts
    // A window front end puts its renderer and audio into the engine's parts here.
    std::function<void(platform::EngineParts&)> frontEndParts = {};
  };
  // Told each debug log line and each analytics event as it happens.
  struct Listener {
    std::function<void(std::string_view)> logLine;
    std::function<void(std::string_view)> event;
  };

  // With a manual clock the wall clock moves only with the frames and Away; without one it is
  // the system clock.
  GameSession(std::filesystem::path dataDirectory, std::unique_ptr<platform::ManualClock> clock,
              Listener listener);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // The application starts: scene creation, start phase, first focus gain.
  void Start(const Setup& setup);
  // Focus lost, then teardown.
  void Quit();
  bool IsRunning() const { return _engine != nullptr; }

  // Game time passes in frames of FRAME seconds, and a manual wall clock with it.
  void RunFrames(double seconds);
  // A finger down and up on the point, then one frame.
  void Tap(Vector3 point);
  void SetFocus(bool focus);
  // Focus lost, the manual wall clock moves on by the minutes, focus gained.
  void Away(double minutes);
  // The manual wall clock; nothing on the system clock.
  platform::ManualClock* ManualWallClock() const { return _manualClock; }

  platform::Engine& GetEngine() { return *_engine; }
  const GameScene& Game() const { return _game; }

 private:
  // Appends each line to the log file and tells the listener.
  class SessionLog : public platform::ILog {
   public:
    SessionLog(const std::filesystem::path& file, std::function<void(std::string_view)> listener)
        : _file(file, false), _listener(std::move(listener)) {}
    void Write(std::string_view line) override;

   private:
    platform::ConsoleFileLog _file;
    std::function<void(std::string_view)> _listener;
  };

  void Frame();

  std::filesystem::path _dataDirectory;
  std::unique_ptr<platform::IClock> _clock;
  platform::ManualClock* _manualClock;
  Listener _listener;
  SessionLog _log;
  std::unique_ptr<platform::Engine> _engine;
  GameScene _game;
};
