#include "ActionPicker.h"

#include <algorithm>
#include <array>
#include <span>

#include "Renderer.h"
#include "TargetResolver.h"
#include "Utf.h"

namespace {

constexpr std::u16string_view LETTERS =
    u"ЙЦУКЕНГШЩЗХФЫВАПРОЛДЖЭЯЧСМИТЬЪБЮЁQWERTYUIOPASDFGHJKLZXCVBNM";
constexpr double RIGHTLETTER = 0.9;
constexpr std::int64_t MINUTE = 60;
constexpr std::int64_t HOUR = 60 * MINUTE;
constexpr std::int64_t DAY = 24 * HOUR;
constexpr std::int64_t YEAR = 365 * DAY;
// A day's margin inside the calendar's edges, years 1 and 9999.
const std::int64_t EARLIEST = platform::TicksFromCivil({1, 1, 2, 0, 0, 0});
const std::int64_t LATEST = platform::TicksFromCivil({9999, 12, 30, 0, 0, 0});

std::string KeyTap(char16_t letter) {
  return "tap key " + platform::Utf16ToUtf8(std::u16string(1, letter));
}

}  // namespace

void ActionPicker::Attach(const HeadlessGame& game) {
  _game = &game;
  _moment.emplace(game);
  _named.clear();
  _focus = true;
  const TargetResolver resolver(game.game, game.engine->GetScene());
  for (const std::vector<std::string>& words : resolver.NamedTargets()) {
    const TargetResolver::Target target = resolver.Find(words);
    if (target.transform == nullptr) continue;
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    _named.push_back({std::move(text), target.transform});
  }
}

bool ActionPicker::Chance(double probability) {
  return std::bernoulli_distribution(probability)(_random);
}

std::int64_t ActionPicker::Between(std::int64_t low, std::int64_t high) {
  return std::uniform_int_distribution<std::int64_t>(low, high)(_random);
}

std::string ActionPicker::Pick(const std::vector<std::pair<double, Draw>>& choices) {
  std::vector<double> weights;
  for (const auto& choice : choices) weights.push_back(choice.first);
  std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
  return (this->*choices[pick(_random)].second)();
}

std::string ActionPicker::Next() {
  const platform::AdSdk::Status ads = _game->engine->Ads().GetStatus();
  if (ads.interstitialShowing || ads.rewardedShowing) {
    return Pick({{60, &ActionPicker::AdControl},
                 {10, &ActionPicker::Frames},
                 {3, &ActionPicker::Focus},
                 {2, &ActionPicker::Away},
                 {0.1, &ActionPicker::Restart}});
  }
  // At play the board and the keys take most presses; elsewhere the buttons on screen.
  const bool playing = _moment->Shown("game") && !_moment->Covered();
  const bool selected = !_game->game.phraseField->IsCurrentLetterBoxNull();
  return Pick({{3, &ActionPicker::TapPoint},
               {playing ? 5.0 : 30.0, &ActionPicker::TapShownButton},
               {1, &ActionPicker::TapAnyButton},
               {playing ? 25.0 : 1.0, &ActionPicker::TapCell},
               {playing && selected ? 40.0 : 2.0, &ActionPicker::TapKey},
               {_moment->Shown("loading") ? 40.0 : 8.0, &ActionPicker::Frames},
               {_focus ? 1.5 : 20.0, &ActionPicker::Focus},
               {1.5, &ActionPicker::Away},
               {1, &ActionPicker::AdsNetwork},
               {0.3, &ActionPicker::AdControl},
               {0.1, &ActionPicker::Restart}});
}

std::string ActionPicker::TapPoint() {
  const auto x = Between(0, static_cast<std::int64_t>(platform::DESIGNWIDTH) - 1);
  const auto y = Between(0, static_cast<std::int64_t>(platform::DESIGNHEIGHT) - 1);
  return "tap at " + std::to_string(x) + " " + std::to_string(y);
}

std::string ActionPicker::TapShownButton() {
  std::vector<const Named*> shown;
  std::vector<double> weights;
  for (const Named& named : _named) {
    if (!named.transform->GetGameObject().ActiveInHierarchy()) continue;
    shown.push_back(&named);
    // A language change builds the level anew: rarer, so that levels are played to their end.
    weights.push_back(named.words.starts_with("LanguageButton") ? 0.2 : 1.0);
  }
  if (shown.empty()) return TapPoint();
  return "tap " +
         shown[std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(_random)]
             ->words;
}

std::string ActionPicker::TapAnyButton() {
  if (_named.empty()) return TapPoint();
  return "tap " + _named[static_cast<std::size_t>(Between(0, std::ssize(_named) - 1))].words;
}

std::string ActionPicker::TapCell() {
  // Open cells mostly; now and then a filled or hidden one.
  const bool anyCell = Chance(0.1);
  std::vector<int> positions;
  const auto& lines = _game->game.phraseField->LettersLines();
  for (std::size_t line = 0; line < lines.size(); ++line) {
    const auto& cells = lines[line]->LetterBoxes();
    for (std::size_t index = 0; index < cells.size(); ++index) {
      if (anyCell || cells[index]->State() == LetterBoxState::Empty) {
        positions.push_back(static_cast<int>(line) * PhraseField::LINESTRIDE +
                            static_cast<int>(index));
      }
    }
  }
  if (positions.empty()) return TapPoint();
  return "tap cell " +
         std::to_string(positions[static_cast<std::size_t>(Between(0, std::ssize(positions) - 1))]);
}

std::string ActionPicker::TapKey() {
  const LetterBox* selected = _game->game.phraseField->CurrentLetterBox();
  if (selected != nullptr && Chance(RIGHTLETTER)) return KeyTap(selected->Letter());
  return KeyTap(LETTERS[static_cast<std::size_t>(Between(0, std::ssize(LETTERS) - 1))]);
}

std::string ActionPicker::Frames() {
  const double kind = std::uniform_real_distribution<double>(0.0, 1.0)(_random);
  const std::int64_t frames = kind < 0.6   ? Between(1, 15)
                              : kind < 0.9 ? Between(16, 150)
                                           : Between(151, 400);
  return "frames " + std::to_string(frames);
}

std::string ActionPicker::Focus() {
  _focus = !_focus;
  return _focus ? "focus gained" : "focus lost";
}

std::string ActionPicker::Away() {
  _focus = true;
  return "away-seconds " + std::to_string(AwaySeconds());
}

std::string ActionPicker::Restart() {
  _focus = true;
  return "restart " + std::to_string(Chance(0.3) ? 0 : AwaySeconds());
}

std::int64_t ActionPicker::AwaySeconds() {
  const std::int64_t now = _game->clock.UtcNowTicks();
  const std::int64_t toEarliest = (EARLIEST - now) / platform::TICKSPERSECOND;
  const std::int64_t toLatest = (LATEST - now) / platform::TICKSPERSECOND;
  const std::array<std::pair<double, std::pair<std::int64_t, std::int64_t>>, 9> SPANS{{
      {8, {-59, -1}},
      {6, {-2 * DAY, -MINUTE}},
      {4, {-30 * YEAR, -DAY}},
      {10, {0, 0}},
      {30, {1, 59}},
      {25, {MINUTE, 10 * HOUR}},
      {10, {DAY, 30 * YEAR}},
      {1, {toEarliest, toEarliest}},
      {1, {toLatest, toLatest}},
  }};
  std::vector<double> weights;
  for (const auto& span : SPANS) weights.push_back(span.first);
  const auto& [low, high] =
      SPANS[std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(_random)]
          .second;
  return std::clamp(Between(low, high), toEarliest, toLatest);
}

std::string ActionPicker::AdsNetwork() {
  static constexpr std::array<std::string_view, 4> SETTINGS{"fill", "nofill", "fail-next",
                                                            "expire"};
  const std::size_t setting = std::discrete_distribution<std::size_t>({40, 20, 25, 15})(_random);
  return "ads " + std::string(SETTINGS[setting]);
}

std::string ActionPicker::AdControl() {
  const platform::AdSdk::Status ads = _game->engine->Ads().GetStatus();
  if (ads.interstitialShowing) return "ad dismiss";
  if (ads.rewardedShowing) return Chance(0.65) ? "ad watch" : "ad close";
  static constexpr std::array<std::string_view, 3> CONTROLS{"watch", "close", "dismiss"};
  return "ad " + std::string(CONTROLS[static_cast<std::size_t>(Between(0, 2))]);
}
