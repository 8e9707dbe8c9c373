#include "RandomPlay.h"

#include <algorithm>
#include <limits>
#include <random>

#include "ActionPicker.h"
#include "ActionShrinker.h"
#include "Assets.h"
#include "GameContent.h"
#include "GameTypes.h"
#include "PlayActions.h"
#include "ScriptLine.h"
#include "ThemeCardData.h"

namespace {

// The picker draws from another stream than the setup.
constexpr std::uint64_t PICKERSTREAM = 0x9E3779B97F4A7C15ULL;
constexpr std::int64_t INTMIN = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t INTMAX = std::numeric_limits<std::int32_t>::max();

// One game under random play: the game on its store, its actions and its checker.
class Session {
 public:
  struct Step {
    bool restarted = false;
    std::optional<InvariantChecker::Violation> violation;
  };

  Session(const RandomPlay::Setup& setup, std::set<std::string, std::less<>> disabled)
      : _actions(_game), _checker(std::move(disabled)) {
    _game.seed = setup.seed;
    _game.systemLanguage = setup.systemLanguage;
    for (const platform::StoredEntry& entry : setup.stored) {
      if (const auto* number = std::get_if<std::int32_t>(&entry.value)) {
        _game.store.SetInt(entry.key, *number);
      } else {
        _game.store.SetString(entry.key, std::get<std::string>(entry.value));
      }
    }
    _game.Start();
    _checker.Attach(_game);
  }

  const HeadlessGame& Game() const { return _game; }

  Step Apply(const std::string& action, std::map<std::string, std::uint64_t>* events = nullptr) {
    // Only this action's lines and events are kept.
    _game.events.clear();
    _game.logLines.clear();
    _checker.BeginAction();
    const PlayActions::Result result = _actions.Apply(action);
    if (!result.error.empty()) {
      return {false, InvariantChecker::Violation{"script", action + ": " + result.error}};
    }
    if (result.restarted) _checker.Attach(_game);
    Step step{result.restarted, _checker.EndAction()};
    if (events != nullptr) Count(*events);
    return step;
  }

 private:
  void Count(std::map<std::string, std::uint64_t>& events) const {
    for (const std::string& event : _game.events) {
      const std::size_t end = event.find_last_not_of("0123456789");
      ++events[event.substr(0, end != std::string::npos && event[end] == ' ' ? end : event.size())];
    }
  }

  HeadlessGame _game;
  PlayActions _actions;
  InvariantChecker _checker;
};

std::string Joined(std::span<const std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// A seed, system-language or store line of a script, into the setup.
bool ReadSetupLine(const std::vector<std::string>& words, RandomPlay::Setup& setup) {
  if (words.size() == 2 && words[0] == "seed") {
    const auto seed = ScriptLine::ParseUnsigned(words[1]);
    if (seed) setup.seed = *seed;
    return seed.has_value();
  }
  if (words.size() == 2 && words[0] == "system-language") {
    const auto language = platform::ParseSystemLanguage(words[1]);
    if (language) setup.systemLanguage = *language;
    return language.has_value();
  }
  if (words.size() != 4 || words[0] != "store") return false;
  if (words[1] == "string") {
    setup.stored.push_back({words[2], words[3]});
    return true;
  }
  const auto number = ScriptLine::ParseInteger(words[3], INTMIN, INTMAX);
  if (words[1] != "int" || !number) return false;
  setup.stored.push_back({words[2], static_cast<std::int32_t>(*number)});
  return true;
}

}  // namespace

RandomPlay::Setup RandomPlay::SetupForSeed(std::uint64_t seed) {
  std::mt19937_64 random(seed);
  const auto chance = [&random](double p) { return std::bernoulli_distribution(p)(random); };
  const auto between = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  static constexpr std::array<platform::SystemLanguage, 4> LANGUAGES{
      platform::SystemLanguage::English, platform::SystemLanguage::Russian,
      platform::SystemLanguage::Ukrainian, platform::SystemLanguage::German};
  Setup setup{seed, LANGUAGES[static_cast<std::size_t>(between(0, 3))], {}};
  const double kind = std::uniform_real_distribution<double>(0.0, 1.0)(random);
  if (kind < 0.4) return setup;
  const platform::AssetDatabase content(GameContentDirectory());
  const auto lastLevel = [&content](ThemeType theme) {
    const auto data = content.Load<ThemeCardData>("Themes/" + std::string(EnumName(theme)));
    return data ? std::max(1, static_cast<int>(data->MaxLevel())) : 1;
  };
  setup.stored.push_back({"Tutorial step", 7});
  if (kind < 0.65) {
    setup.stored.push_back({"CardLevelCountries", between(1, 5)});
    return setup;
  }
  setup.stored.push_back({"CardLevelCountries", between(6, lastLevel(ThemeType::Countries))});
  const auto theme = static_cast<ThemeType>(between(0, 2));
  const std::string name(EnumName(theme));
  setup.stored.push_back({"Theme", name});
  if (theme != ThemeType::Countries) {
    setup.stored.push_back({"CardLevel" + name, between(1, lastLevel(theme))});
  }
  if (chance(0.3)) setup.stored.push_back({"Saved hearts", between(0, 5)});
  return setup;
}

RandomPlay::Outcome RandomPlay::Play(const Setup& setup, std::size_t actionCount) const {
  Session session(setup, _disabled);
  ActionPicker picker(setup.seed ^ PICKERSTREAM);
  picker.Attach(session.Game());
  Outcome outcome;
  for (std::size_t index = 0; index < actionCount; ++index) {
    outcome.actions.push_back(picker.Next());
    Session::Step step = session.Apply(outcome.actions.back(), &outcome.events);
    if (step.violation) {
      outcome.failure = Failure{index, std::move(*step.violation)};
      break;
    }
    if (step.restarted) picker.Attach(session.Game());
  }
  return outcome;
}

std::optional<RandomPlay::Failure> RandomPlay::Replay(const Setup& setup,
                                                      std::span<const std::string> actions) const {
  Session session(setup, _disabled);
  for (std::size_t index = 0; index < actions.size(); ++index) {
    Session::Step step = session.Apply(actions[index]);
    if (step.violation) return Failure{index, std::move(*step.violation)};
  }
  return std::nullopt;
}

std::vector<std::string> RandomPlay::Shrink(const Setup& setup, std::vector<std::string> actions,
                                            std::string_view invariant, bool* complete) const {
  const auto deadline = std::chrono::steady_clock::now() + _shrinkTime;
  bool late = false;
  actions = ActionShrinker::Shrink(std::move(actions), [&](std::vector<std::string>& candidate) {
    late = late || std::chrono::steady_clock::now() > deadline;
    const auto failure = late ? std::nullopt : Replay(setup, candidate);
    if (!failure || failure->violation.invariant != invariant) return false;
    candidate.resize(failure->action + 1);
    return true;
  });
  if (complete != nullptr) *complete = !late;
  return actions;
}

std::string RandomPlay::Script(const Setup& setup, std::span<const std::string> actions) {
  std::vector<std::string> lines{
      "seed " + std::to_string(setup.seed),
      "system-language " + std::string(platform::SystemLanguageName(setup.systemLanguage))};
  for (const platform::StoredEntry& entry : setup.stored) {
    if (const auto* number = std::get_if<std::int32_t>(&entry.value)) {
      lines.push_back("store int " + ScriptLine::Quote(entry.key) + " " + std::to_string(*number));
    } else {
      lines.push_back("store string " + ScriptLine::Quote(entry.key) + " " +
                      ScriptLine::Quote(std::get<std::string>(entry.value)));
    }
  }
  lines.emplace_back("start");
  lines.insert(lines.end(), actions.begin(), actions.end());
  return Joined(lines);
}

RandomPlay::ParsedScript RandomPlay::ParseScript(std::string_view script) {
  ParsedScript parsed;
  bool started = false;
  for (std::size_t number = 1; !script.empty() && parsed.error.empty(); ++number) {
    const std::size_t end = std::min(script.find('\n'), script.size());
    const ScriptLine line = ScriptLine::Parse(script.substr(0, end));
    script.remove_prefix(std::min(end + 1, script.size()));
    if (line.IsBlank()) continue;
    if (started && line.error.empty()) {
      parsed.actions.push_back(line.text);
    } else if (line.error.empty() && line.words == std::vector<std::string>{"start"}) {
      started = true;
    } else if (!line.error.empty() || !ReadSetupLine(line.words, parsed.setup)) {
      const std::string& what = line.error.empty() ? "not a setup line: " + line.text : line.error;
      parsed.error = "line " + std::to_string(number) + ": " + what;
    }
  }
  if (parsed.error.empty() && !started) parsed.error = "no start line";
  return parsed;
}

std::string RandomPlay::Report(const Setup& setup, const Outcome& outcome) const {
  if (!outcome.failure) return {};
  const Failure& failure = *outcome.failure;
  std::string report = "random play seed " + std::to_string(setup.seed) + " broke \"" +
                       failure.violation.invariant + "\" at action " +
                       std::to_string(failure.action + 1) + ": " + failure.violation.message + "\n";
  if (_shrinkTime.count() == 0) return report;
  bool complete = false;
  const std::vector<std::string> shortest =
      Shrink(setup, outcome.actions, failure.violation.invariant, &complete);
  const auto again = Replay(setup, shortest);
  return report + (complete ? "shortest: " : "shortened (time ran out): ") +
         std::to_string(shortest.size()) +
         " actions, ending with: " + (again ? again->violation.message : "(not repeated)") +
         "\n---- replay with: random_play --replay FILE\n" + Script(setup, shortest) + "----\n";
}
