#include "ScriptedPlay.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "AdSdk.h"
#include "Log.h"
#include "Random.h"
#include "ScriptLine.h"
#include "StatePrinter.h"
#include "TargetResolver.h"

namespace {

// Bounds that keep a mistyped number from running for hours.
constexpr double MAXRUNSECONDS = 86'400.0;
constexpr double MAXAWAYMINUTES = 10'000'000.0;

std::unique_ptr<platform::ManualClock> MakeClock(const ScriptedPlay::Options& options) {
  if (!options.scriptedClock) return nullptr;
  return std::make_unique<platform::ManualClock>(
      platform::TicksFromCivil(ScriptedPlay::DEFAULTCLOCK), 0);
}

std::string Expect(std::span<const std::string> words, std::size_t count, std::string_view form) {
  if (words.size() == count) return {};
  return "expected " + std::string(form);
}

}  // namespace

ScriptedPlay::ScriptedPlay(std::ostream& transcript, Options options)
    : _out(transcript),
      _options(std::move(options)),
      _session(_options.dataDirectory, MakeClock(_options),
               {[this](std::string_view line) { WriteLine("log: " + std::string(line)); },
                [this](std::string_view text) { WriteLine("event: " + std::string(text)); }}) {
  if (_options.scriptedClock) _setup.systemLanguage = platform::SystemLanguage::English;
  _setup.renderer = _options.renderer;
  _setup.seed = _options.seed.value_or(platform::EntropySeed());
}

ScriptedPlay::~ScriptedPlay() {
  Abandon();
}

const std::vector<ScriptedPlay::Command>& ScriptedPlay::Commands() {
  static const std::vector<Command> commands{
      {"seed", Needs::Setup, &ScriptedPlay::Seed},
      {"system-language", Needs::Setup, &ScriptedPlay::SystemLanguage},
      {"clock", Needs::Setup, &ScriptedPlay::ClockSetting},
      {"store", Needs::Setup, &ScriptedPlay::StoreSetting},
      {"start", Needs::Stopped, &ScriptedPlay::Start},
      {"run", Needs::Game, &ScriptedPlay::Run},
      {"tap", Needs::Game, &ScriptedPlay::Tap},
      {"focus", Needs::Game, &ScriptedPlay::Focus},
      {"away", Needs::Game, &ScriptedPlay::Away},
      {"quit", Needs::Game, &ScriptedPlay::Quit},
      {"restart", Needs::Started, &ScriptedPlay::Restart},
      {"print", Needs::Game, &ScriptedPlay::Print},
      {"ads", Needs::Game, &ScriptedPlay::AdsNetwork},
      {"ad", Needs::Game, &ScriptedPlay::AdOnScreen},
      {"screenshot", Needs::Game, &ScriptedPlay::Screenshot},
  };
  return commands;
}

ScriptedPlay::Result ScriptedPlay::Execute(std::string_view line) {
  const ScriptLine parsed = ScriptLine::Parse(line);
  if (parsed.IsBlank()) return Result::Blank;
  if (_options.echo) WriteLine("> " + parsed.text);
  const std::string error = parsed.error.empty() ? Dispatch(parsed.words) : parsed.error;
  WriteLine(error.empty() ? "ok" : "error: " + error);
  _out.flush();
  return error.empty() ? Result::Ok : Result::Error;
}

std::string ScriptedPlay::Dispatch(Words words) {
  for (const Command& command : Commands()) {
    if (command.name != words[0]) continue;
    const std::string misplaced = Check(command.needs, command.name);
    return misplaced.empty() ? (this->*command.handler)(words.subspan(1)) : misplaced;
  }
  return "unknown command " + words[0];
}

std::string ScriptedPlay::Check(Needs needs, std::string_view name) const {
  const std::string command(name);
  switch (needs) {
    case Needs::Setup:
      return _everStarted ? command + " must come before start" : "";
    case Needs::Game:
      return IsRunning() ? "" : command + " needs a running game: start it first";
    case Needs::Stopped:
      return IsRunning() ? "the game is already running" : "";
    case Needs::Started:
      return _everStarted ? "" : command + " needs a game started before";
  }
  return {};
}

void ScriptedPlay::Finish() {
  if (!IsRunning()) return;
  if (_options.echo) WriteLine("> quit (end of script)");
  _session.Quit();
  WriteLine("ok");
  _out.flush();
}

void ScriptedPlay::Abandon() {
  _muted = true;
  _session.Quit();
}

void ScriptedPlay::PassTime(double seconds) {
  if (IsRunning()) _session.RunFrames(seconds);
}

void ScriptedPlay::PrintStatus() {
  if (!IsRunning()) return;
  for (const std::string_view subject : {"screens", "hearts", "level"}) PrintSubject(subject);
  const StatePrinter printer = Printer();
  for (const std::string& line : printer.BoardGrid()) WriteLine(line);
  std::vector<std::string> texts = *printer.Print("texts");
  for (const std::string& line : texts) {
    if (std::find(_shownTexts.begin(), _shownTexts.end(), line) == _shownTexts.end()) {
      WriteLine(line);
    }
  }
  _shownTexts = std::move(texts);
  _out.flush();
}

// ---- Setup

std::string ScriptedPlay::Seed(Words words) {
  if (auto error = Expect(words, 1, "seed N"); !error.empty()) return error;
  const auto seed = ScriptLine::ParseUnsigned(words[0]);
  if (!seed) return "seed needs a whole number from 0, not " + words[0];
  _setup.seed = *seed;
  return {};
}

std::string ScriptedPlay::SystemLanguage(Words words) {
  if (auto error = Expect(words, 1, "system-language NAME"); !error.empty()) return error;
  const auto language = platform::ParseSystemLanguage(words[0]);
  if (!language) return "unknown system language " + words[0];
  _setup.systemLanguage = *language;
  return {};
}

std::string ScriptedPlay::ClockSetting(Words words) {
  if (auto error = Expect(words, 2, "clock YYYY-MM-DD HH:MM:SS"); !error.empty()) return error;
  platform::ManualClock* clock = _session.ManualWallClock();
  if (clock == nullptr) return "clock is for scripts";
  const auto civil = ScriptLine::ParseDateTime(words[0], words[1]);
  if (!civil)
    return "clock needs a date-time YYYY-MM-DD HH:MM:SS, not " + words[0] + " " + words[1];
  clock->SetLocal(*civil);
  return {};
}

std::string ScriptedPlay::StoreSetting(Words words) {
  static constexpr std::string_view FORM = "store int \"KEY\" N or store string \"KEY\" \"TEXT\"";
  if (words.size() != 3) return "expected " + std::string(FORM);
  if (words[0] == "string") {
    _setup.storedValues.push_back({words[1], words[2]});
    return {};
  }
  if (words[0] != "int") return "expected " + std::string(FORM);
  const auto value = ScriptLine::ParseInteger(words[2], std::numeric_limits<std::int32_t>::min(),
                                              std::numeric_limits<std::int32_t>::max());
  if (!value) return "store int needs a 32-bit whole number, not " + words[2];
  _setup.storedValues.push_back({words[1], static_cast<std::int32_t>(*value)});
  return {};
}

// ---- The run

std::string ScriptedPlay::Start(Words words) {
  if (auto error = Expect(words, 0, "start"); !error.empty()) return error;
  WriteLine("seed: " + std::to_string(_setup.seed));
  _session.Start(_setup);
  // Preset values are written once, into the store of the first start.
  _setup.storedValues.clear();
  _everStarted = true;
  return {};
}

std::string ScriptedPlay::Run(Words words) {
  if (auto error = Expect(words, 1, "run S"); !error.empty()) return error;
  const auto seconds = ScriptLine::ParseDecimal(words[0], 0.0, MAXRUNSECONDS);
  if (!seconds) return "run needs seconds from 0 to 86400, not " + words[0];
  _session.RunFrames(*seconds);
  return {};
}

std::string ScriptedPlay::Tap(Words words) {
  const TargetResolver resolver(_session.Game(), _session.GetEngine().GetScene());
  const TargetResolver::Target target = resolver.Resolve(words);
  if (target.transform == nullptr) return target.error;
  _session.Tap(target.transform->Position());
  return {};
}

std::string ScriptedPlay::Focus(Words words) {
  if (words.size() == 1 && (words[0] == "lost" || words[0] == "gained")) {
    _session.SetFocus(words[0] == "gained");
    return {};
  }
  return "expected focus lost or focus gained";
}

std::string ScriptedPlay::Away(Words words) {
  if (auto error = Expect(words, 1, "away M"); !error.empty()) return error;
  if (_session.ManualWallClock() == nullptr) return "away needs the script's clock";
  const auto minutes = ScriptLine::ParseDecimal(words[0], 0.0, MAXAWAYMINUTES);
  if (!minutes) return "away needs minutes from 0 to 10000000, not " + words[0];
  _session.Away(*minutes);
  return {};
}

std::string ScriptedPlay::Quit(Words words) {
  if (auto error = Expect(words, 0, "quit"); !error.empty()) return error;
  _session.Quit();
  return {};
}

std::string ScriptedPlay::Restart(Words words) {
  if (auto error = Expect(words, 0, "restart"); !error.empty()) return error;
  _session.Quit();
  return Start(words);
}

std::string ScriptedPlay::Print(Words words) {
  if (words.size() != 1) return "expected print SUBJECT";
  if (!PrintSubject(words[0])) return "unknown print subject " + words[0];
  return {};
}

// ---- The simulated ad network

std::string ScriptedPlay::AdsNetwork(Words words) {
  platform::AdSdk& ads = _session.GetEngine().Ads();
  if (words.size() == 1 && words[0] == "fill") {
    ads.SetFill(true);
  } else if (words.size() == 1 && words[0] == "nofill") {
    ads.SetFill(false);
  } else if (words.size() == 1 && words[0] == "fail-next") {
    ads.FailNextLoad();
  } else {
    return "expected ads fill, ads nofill or ads fail-next";
  }
  return {};
}

std::string ScriptedPlay::AdOnScreen(Words words) {
  platform::AdSdk& ads = _session.GetEngine().Ads();
  struct Control {
    std::string_view name;
    bool (platform::AdSdk::*act)();
    std::string_view missing;
  };
  static constexpr std::array<Control, 3> CONTROLS{{
      {"watch", &platform::AdSdk::WatchShownVideoToEnd, "no rewarded video on screen"},
      {"close", &platform::AdSdk::CloseShownVideoEarly, "no rewarded video on screen"},
      {"dismiss", &platform::AdSdk::DismissShownInterstitial, "no interstitial on screen"},
  }};
  for (const Control& control : CONTROLS) {
    if (words.size() != 1 || words[0] != control.name) continue;
    if (!(ads.*control.act)()) return std::string(control.missing);
    // The SDK tells the game on its next update.
    _session.RunFrames(ScriptedSession::FRAME);
    return {};
  }
  return "expected ad watch, ad close or ad dismiss";
}

// ---- Pictures

std::string ScriptedPlay::Screenshot(Words words) {
  if (auto error = Expect(words, 1, "screenshot FILE"); !error.empty()) return error;
  if (!_options.screenshot) return "screenshot needs the window's renderer: ./play --screenshot";
  return _options.screenshot(words[0]);
}

// ---- Output

void ScriptedPlay::WriteLine(std::string_view line) {
  // A line break inside a phrase, a stored value or a log line would put a line of its own
  // before the command's answer, and a program reading the pipe would fall out of step.
  if (!_muted) _out << platform::OneLine(line) << '\n';
}

StatePrinter ScriptedPlay::Printer() {
  return StatePrinter(_session.Game(), _session.GetEngine().Store(),
                      _session.GetEngine().Ads().GetStatus());
}

bool ScriptedPlay::PrintSubject(std::string_view subject) {
  const auto lines = Printer().Print(subject);
  if (!lines) return false;
  for (const std::string& line : *lines) WriteLine(line);
  return true;
}
