#include "TargetResolver.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "AudioButton.h"
#include "CloseHeartScreenButton.h"
#include "CloseHintScreenButton.h"
#include "CloseSettingsScreen.h"
#include "CloseThemesScreenButton.h"
#include "ContinueButtonLoseScreen.h"
#include "GameTypes.h"
#include "HintButton.h"
#include "LanguageButton.h"
#include "MenuButtonLoseScreen.h"
#include "MenuButtonWinScreen.h"
#include "NextLevelButton.h"
#include "OpenThemeScreenButton.h"
#include "PlusHeartButton.h"
#include "RestartButton.h"
#include "RevealLetterAdButton.h"
#include "ScriptLine.h"
#include "SettingsButton.h"
#include "StartLevelMenuButton.h"
#include "Utf.h"
#include "WatchADHeartScreen.h"

namespace {

using Target = TargetResolver::Target;
using Transforms = std::vector<const platform::Transform*>;

template <class Button>
Transforms TransformsOf(const platform::Scene& scene) {
  Transforms transforms;
  for (const Button* button : scene.FindComponents<Button>()) {
    transforms.push_back(&button->GetTransform());
  }
  return transforms;
}

struct ButtonKind {
  std::string_view name;
  Transforms (*find)(const platform::Scene&);
};

// Every button class of the interface but the keys, the language buttons and the theme cards,
// which are named by their letter, language or theme.
constexpr std::array<ButtonKind, 17> BUTTONS{{
    {"AudioButton", &TransformsOf<AudioButton>},
    {"CloseHeartScreenButton", &TransformsOf<CloseHeartScreenButton>},
    {"CloseHintScreenButton", &TransformsOf<CloseHintScreenButton>},
    {"CloseSettingsScreen", &TransformsOf<CloseSettingsScreen>},
    {"CloseThemesScreenButton", &TransformsOf<CloseThemesScreenButton>},
    {"ContinueButtonLoseScreen", &TransformsOf<ContinueButtonLoseScreen>},
    {"HintButton", &TransformsOf<HintButton>},
    {"MenuButtonLoseScreen", &TransformsOf<MenuButtonLoseScreen>},
    {"MenuButtonWinScreen", &TransformsOf<MenuButtonWinScreen>},
    {"NextLevelButton", &TransformsOf<NextLevelButton>},
    {"OpenThemeScreenButton", &TransformsOf<OpenThemeScreenButton>},
    {"PlusHeartButton", &TransformsOf<PlusHeartButton>},
    {"RestartButton", &TransformsOf<RestartButton>},
    {"RevealLetterAdButton", &TransformsOf<RevealLetterAdButton>},
    {"SettingsButton", &TransformsOf<SettingsButton>},
    {"StartLevelMenuButton", &TransformsOf<StartLevelMenuButton>},
    {"WatchADHeartScreen", &TransformsOf<WatchADHeartScreen>},
}};

Target Found(const platform::Transform& transform) {
  return {&transform, {}};
}

Target Missing(std::string why) {
  return {nullptr, std::move(why)};
}

// The first of the objects that is on screen, else the first, which is then not shown.
Target FirstShown(const std::string& name, const Transforms& transforms) {
  if (transforms.empty()) return Missing("the scene has no " + name);
  const auto shown = std::find_if(transforms.begin(), transforms.end(), [](const auto* transform) {
    return transform->GetGameObject().ActiveInHierarchy();
  });
  return Found(**(shown == transforms.end() ? transforms.begin() : shown));
}

std::string Joined(std::span<const std::string> words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

}  // namespace

TargetResolver::TargetResolver(const GameScene& game, const platform::Scene& scene)
    : _game(game), _scene(scene) {}

Target TargetResolver::Resolve(std::span<const std::string> words) const {
  Target target = Find(words);
  // A finger on the place of an object that is not shown would press whatever is there instead.
  if (target.transform != nullptr && !target.transform->GetGameObject().ActiveInHierarchy()) {
    return Missing(Joined(words) + " is not active in the scene");
  }
  return target;
}

Target TargetResolver::Find(std::span<const std::string> words) const {
  if (words.empty()) return Missing("tap needs a target");
  using Finder = Target (TargetResolver::*)(std::span<const std::string>) const;
  static constexpr std::array<std::pair<std::string_view, Finder>, 4> NAMED{{
      {"cell", &TargetResolver::Cell},
      {"key", &TargetResolver::Key},
      {"LanguageButton", &TargetResolver::Language},
      {"ThemeCard", &TargetResolver::Theme},
  }};
  for (const auto& [name, finder] : NAMED) {
    if (words[0] != name) continue;
    if (words.size() != 2) return Missing(std::string(name) + " needs one word after it");
    return (this->*finder)(words);
  }
  return Button(words);
}

std::vector<std::vector<std::string>> TargetResolver::NamedTargets() const {
  std::vector<std::vector<std::string>> targets;
  for (const ButtonKind& kind : BUTTONS) {
    const std::size_t count = kind.find(_scene).size();
    for (std::size_t index = 0; index < count; ++index) {
      targets.push_back({std::string(kind.name)});
      if (index > 0) targets.back().push_back(std::to_string(index));
    }
  }
  for (const std::string_view language : EnumNames<::Language>::Names) {
    targets.push_back({"LanguageButton", std::string(language)});
  }
  for (const ThemeCard* card : _game.themeCards) {
    targets.push_back({"ThemeCard", std::string(EnumName(card->ThemeType()))});
  }
  return targets;
}

Target TargetResolver::Cell(std::span<const std::string> words) const {
  const auto position = ScriptLine::ParseInteger(words[1], 0, 1'000'000);
  if (!position) return Missing("cell needs a board position, not " + words[1]);
  const LetterBox* cell = _game.phraseField->LetterBoxAt(static_cast<int>(*position));
  if (cell == nullptr) return Missing("the board has no cell " + words[1]);
  return Found(cell->GetTransform());
}

Target TargetResolver::Key(std::span<const std::string> words) const {
  const std::u16string letter = platform::Utf8ToUtf16(words[1]);
  if (letter.size() != 1) return Missing("key needs one letter, not " + words[1]);
  for (const auto& [keyLetter, key] : _game.keyboard->KeyboardValues()) {
    if (keyLetter == letter[0]) return Found(key->GetTransform());
  }
  return Missing("the keyboard has no key " + words[1]);
}

Target TargetResolver::Language(std::span<const std::string> words) const {
  const auto language = ParseEnum<::Language>(words[1]);
  if (!language) return Missing("LanguageButton needs Russian or English, not " + words[1]);
  for (const LanguageButton* button : _scene.FindComponents<LanguageButton>()) {
    if (button->Language() == *language) return Found(button->GetTransform());
  }
  return Missing("the scene has no LanguageButton " + words[1]);
}

Target TargetResolver::Theme(std::span<const std::string> words) const {
  const auto theme = ParseEnum<ThemeType>(words[1]);
  if (!theme) return Missing("ThemeCard needs Countries, Animals or Food, not " + words[1]);
  for (const ThemeCard* card : _game.themeCards) {
    if (card->ThemeType() == *theme) return Found(card->GetTransform());
  }
  return Missing("the scene has no ThemeCard " + words[1]);
}

Target TargetResolver::Button(std::span<const std::string> words) const {
  for (const ButtonKind& kind : BUTTONS) {
    if (words[0] != kind.name) continue;
    if (words.size() > 2) return Missing("unknown target " + Joined(words));
    const Transforms transforms = kind.find(_scene);
    if (words.size() == 1) return FirstShown(words[0], transforms);
    const auto index = ScriptLine::ParseInteger(words[1], 0, 1'000'000);
    if (!index) return Missing(words[0] + " needs an index, not " + words[1]);
    if (static_cast<std::size_t>(*index) >= transforms.size()) {
      return Missing("no " + Joined(words) + ": the scene has " +
                     std::to_string(transforms.size()));
    }
    return Found(*transforms[static_cast<std::size_t>(*index)]);
  }
  return Missing("unknown target " + Joined(words));
}
