#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Engine.h"
#include "GameScene.h"
#include "KeyValueStore.h"

// The whole game on the headless engine over a store and a content folder that a fuzz target
// made up, with the checks every start must pass whatever it read: the game starts, shows exactly
// one of the loading, menu and game screens, and keeps every count in range in memory and in the
// store.
class FuzzGame {
 public:
  FuzzGame(std::unique_ptr<platform::IKeyValueStore> store, const std::filesystem::path& content);
  ~FuzzGame();
  FuzzGame(const FuzzGame&) = delete;
  FuzzGame& operator=(const FuzzGame&) = delete;

  // Past the loading screen, into the current level, some time played and away, and the checks.
  void PlayAndCheck(double minutesAway);
  void CheckCounts();
  // The log lines of the run so far.
  const std::vector<std::string>& LogLines() const;

  platform::Engine& GetEngine() { return *_engine; }
  const GameScene& Game() const { return _game; }

 private:
  void Run(double seconds);
  void CheckScreens();
  void CheckStored(const std::string& key, int low, int high);

  std::unique_ptr<platform::Engine> _engine;
  GameScene _game;
};
