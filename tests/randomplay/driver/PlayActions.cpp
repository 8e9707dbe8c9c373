#include "PlayActions.h"

#include <array>
#include <utility>

#include "Renderer.h"
#include "ScriptLine.h"
#include "TargetResolver.h"

namespace {

constexpr std::int64_t MAXFRAMES = 1'000'000;
const std::int64_t FIRSTTICK = platform::TicksFromCivil({1, 1, 1, 0, 0, 0});
const std::int64_t ENDTICK = platform::TicksFromCivil({10000, 1, 1, 0, 0, 0});
constexpr std::string_view CLOCKRANGE =
    "the wall clock moves by whole seconds that keep it within years 1 to 9999";

PlayActions::Result Error(std::string_view why) {
  return {false, std::string(why)};
}

}  // namespace

PlayActions::Result PlayActions::Apply(std::string_view line) {
  const ScriptLine parsed = ScriptLine::Parse(line);
  if (!parsed.error.empty()) return Error(parsed.error);
  if (parsed.words.empty()) return Error("no action");
  using Handler = Result (PlayActions::*)(Words);
  static constexpr std::array<std::pair<std::string_view, Handler>, 7> COMMANDS{{
      {"tap", &PlayActions::Tap},
      {"frames", &PlayActions::Frames},
      {"focus", &PlayActions::Focus},
      {"away-seconds", &PlayActions::Away},
      {"ads", &PlayActions::AdsNetwork},
      {"ad", &PlayActions::AdOnScreen},
      {"restart", &PlayActions::Restart},
  }};
  const Words words(parsed.words);
  for (const auto& [name, handler] : COMMANDS) {
    if (words[0] == name) return (this->*handler)(words.subspan(1));
  }
  return Error("unknown action " + words[0]);
}

PlayActions::Result PlayActions::Tap(Words words) {
  if (!words.empty() && words[0] == "at") return TapAt(words.subspan(1));
  const TargetResolver resolver(_game.game, _game.engine->GetScene());
  const TargetResolver::Target target = resolver.Resolve(words);
  if (target.transform != nullptr) _game.Tap(*target.transform);
  return {};
}

PlayActions::Result PlayActions::TapAt(Words words) {
  if (words.size() != 2) return Error("expected tap at X Y");
  const auto x = ScriptLine::ParseDecimal(words[0], 0.0, platform::DESIGNWIDTH);
  const auto y = ScriptLine::ParseDecimal(words[1], 0.0, platform::DESIGNHEIGHT);
  if (!x || !y) return Error("tap at needs a point of the screen");
  _game.TapAt({static_cast<float>(*x), static_cast<float>(*y)});
  return {};
}

PlayActions::Result PlayActions::Frames(Words words) {
  const auto frames = words.size() == 1 ? ScriptLine::ParseInteger(words[0], 1, MAXFRAMES)
                                        : std::optional<std::int64_t>();
  if (!frames) return Error("expected frames N, N from 1 to 1000000");
  _game.RunFrames(static_cast<int>(*frames));
  return {};
}

PlayActions::Result PlayActions::Focus(Words words) {
  if (words.size() != 1 || (words[0] != "lost" && words[0] != "gained")) {
    return Error("expected focus lost or focus gained");
  }
  _game.engine->SetFocus(words[0] == "gained");
  return {};
}

PlayActions::Result PlayActions::Away(Words words) {
  if (words.size() != 1) return Error("expected away-seconds S");
  const auto seconds = ClockMove(words[0]);
  if (!seconds) return Error(CLOCKRANGE);
  _game.engine->SetFocus(false);
  _game.clock.AdvanceSeconds(*seconds);
  _game.engine->SetFocus(true);
  return {};
}

PlayActions::Result PlayActions::AdsNetwork(Words words) {
  platform::AdSdk& ads = _game.engine->Ads();
  const std::string_view what = words.size() == 1 ? std::string_view(words[0]) : "";
  if (what == "fill" || what == "nofill") {
    ads.SetFill(what == "fill");
  } else if (what == "fail-next") {
    ads.FailNextLoad();
  } else if (what == "expire") {
    ads.ExpireLoaded(platform::AdKind::INTERSTITIAL | platform::AdKind::BANNER |
                     platform::AdKind::REWARDEDVIDEO);
  } else {
    return Error("expected ads fill, nofill, fail-next or expire");
  }
  return {};
}

PlayActions::Result PlayActions::AdOnScreen(Words words) {
  using Control = bool (platform::AdSdk::*)();
  static constexpr std::array<std::pair<std::string_view, Control>, 3> CONTROLS{{
      {"watch", &platform::AdSdk::WatchShownVideoToEnd},
      {"close", &platform::AdSdk::CloseShownVideoEarly},
      {"dismiss", &platform::AdSdk::DismissShownInterstitial},
  }};
  for (const auto& [name, control] : CONTROLS) {
    if (words.size() != 1 || words[0] != name) continue;
    // The SDK tells the game on its next update.
    if ((_game.engine->Ads().*control)()) _game.RunFrames(1);
    return {};
  }
  return Error("expected ad watch, ad close or ad dismiss");
}

PlayActions::Result PlayActions::Restart(Words words) {
  if (words.size() != 1) return Error("expected restart S");
  const auto seconds = ClockMove(words[0]);
  if (!seconds) return Error(CLOCKRANGE);
  _game.Quit();
  _game.clock.AdvanceSeconds(*seconds);
  ++_game.seed;
  _game.Start();
  return {true, {}};
}

std::optional<double> PlayActions::ClockMove(std::string_view word) const {
  const std::int64_t now = _game.clock.UtcNowTicks() / platform::TICKSPERSECOND;
  const auto seconds = ScriptLine::ParseInteger(word, FIRSTTICK / platform::TICKSPERSECOND - now,
                                                ENDTICK / platform::TICKSPERSECOND - now - 1);
  if (!seconds) return std::nullopt;
  return static_cast<double>(*seconds);
}
