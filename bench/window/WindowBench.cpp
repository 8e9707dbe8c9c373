#include <benchmark/benchmark.h>

#include <memory>

#include "DesktopWindow.h"
#include "ScratchDirectory.h"
#include "ScriptedSession.h"
#include "SdlRenderer.h"

namespace {

// The game drawn by the window's renderer into a hidden 540 x 960 window of SDL's dummy driver:
// every pixel is drawn by the CPU, so the figures hold the whole cost of a frame.
class WindowGame {
 public:
  WindowGame() : _sdl("dummy") {
    std::string error;
    _window = DesktopWindow::Open({540, 960, true}, error);
    _session =
        std::make_unique<ScriptedSession>(_folder.Path(),
                                          std::make_unique<platform::ManualClock>(
                                              platform::TicksFromCivil({2026, 1, 1, 12, 0, 0}), 0),
                                          ScriptedSession::Listener{});
    ScriptedSession::Setup setup;
    setup.storedValues = {{"Tutorial step", 7}};
    setup.renderer = [this](const platform::AssetDatabase& assets, platform::ILog* log) {
      return _window->MakeRenderer(assets, log);
    };
    _session->Start(setup);
    _session->RunFrames(2.5);  // past the loading screen, on the menu
  }
  ScriptedSession& Session() { return *_session; }
  // Starts the transition to the game screen or back to the menu, and runs its still part.
  void StartTransition() {
    UIController& ui = *_session->Game().uiController;
    ui.StartRoutine(_toGame ? ui.ChangeToGameScreen() : ui.ChangeToMenuScreen());
    _toGame = !_toGame;
    _session->RunFrames(2.0);
  }

 private:
  SdlLibraries _sdl;
  ScratchDirectory _folder;
  std::unique_ptr<DesktopWindow> _window;
  std::unique_ptr<ScriptedSession> _session;
  bool _toGame = true;
};

constexpr double FRAME = 1.0 / 60.0;
// The loading screen shrinks over 0.2 s: twelve frames of a transition.
constexpr int SHRINKFRAMES = 12;

void BM_WindowIdleMenuFrame(benchmark::State& state) {
  WindowGame game;
  for (auto _ : state) game.Session().RunFrames(FRAME);
}
BENCHMARK(BM_WindowIdleMenuFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// The same menu drawn in full every frame, as after the window was uncovered.
void BM_WindowMenuFrameRedrawn(benchmark::State& state) {
  WindowGame game;
  auto& renderer = dynamic_cast<SdlRenderer&>(game.Session().GetEngine().Renderer());
  for (auto _ : state) {
    renderer.Redraw();
    game.Session().RunFrames(FRAME);
  }
}
BENCHMARK(BM_WindowMenuFrameRedrawn)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

void BM_WindowTransitionFrame(benchmark::State& state) {
  WindowGame game;
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % SHRINKFRAMES == 0) {
      state.PauseTiming();
      game.StartTransition();
      state.ResumeTiming();
    }
    game.Session().RunFrames(FRAME);
  }
}
BENCHMARK(BM_WindowTransitionFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

}  // namespace
