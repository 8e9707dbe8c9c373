#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "DesktopWindow.h"
#include "FrameLoop.h"
#include "GameSession.h"
#include "TypedInput.h"

// The game played in a window: SDL's events become the engine's pointer, typed keys, focus
// changes and the close, and each display refresh one frame of real time.
class DesktopApp {
 public:
  struct Setup {
    std::filesystem::path dataDirectory;
    std::uint64_t seed = 1;
    // The sound's way out; silent when none.
    std::function<std::unique_ptr<platform::IAudioBackend>()> audio;
    // Seconds of a monotonic clock; the performance counter when none.
    std::function<double()> now;
  };

  DesktopApp(DesktopWindow& window, Setup setup);
  ~DesktopApp();
  DesktopApp(const DesktopApp&) = delete;
  DesktopApp& operator=(const DesktopApp&) = delete;

  // The events waiting, then one frame; false once the window was closed.
  bool Step();
  // Steps until the window closes, one frame per display refresh; with `frames`, closes after
  // that many, and says on standard output when the first frame was presented (for
  // measurements).
  void Run(std::optional<long> frames = std::nullopt);
  GameSession& Session() { return _session; }
  static long long UnixNanoseconds();

 private:
  void OnEvent(const SDL_Event& event);
  void OnWindowEvent(const SDL_WindowEvent& event);
  void Pointer(platform::PointerAction action, platform::Vector2 designPoint);
  double Now() const;

  DesktopWindow& _window;
  Setup _setup;
  GameSession _session;
  std::unique_ptr<platform::FrameLoop> _loop;
  std::unique_ptr<platform::TypedInput> _typing;
  std::optional<SDL_FingerID> _finger;  // the one finger that plays; others are ignored
  bool _closed = false;
};
