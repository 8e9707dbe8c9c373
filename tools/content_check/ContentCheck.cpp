#include "ContentCheck.h"

#include <system_error>

#include "BoardScene.h"
#include "Keyboard.h"
#include "KeyboardScene.h"
#include "LetterBox.h"
#include "LettersLine.h"
#include "PhraseField.h"

ContentCheck::ContentCheck(std::filesystem::path contentRoot)
    : _assets(std::move(contentRoot), &_loadLog), _engine(platform::HeadlessParts()) {
  _engine.Start([this](platform::Scene& scene) {
    platform::GameObject& root = scene.CreateObject("ContentCheck");
    _board = &BoardScene::Build(scene, root);
    _keyboard = &CreateKeyboard(scene, &root);
  });
  _board->InitializeComponents();
  _rules.emplace(GameSurface{Keys(Language::Russian), Keys(Language::English), BOARDLINES,
                             CELLSPERLINE,
                             [this](std::u16string_view phrase) { return LayOut(phrase); }});
}

std::vector<std::string> ContentCheck::Run() {
  _themesChecked = 0;
  _levelsChecked = 0;
  std::vector<std::string> broken;
  for (std::size_t theme = 0; theme < EnumNames<ThemeType>::Names.size(); ++theme) {
    CheckTheme(static_cast<ThemeType>(theme), broken);
  }
  return broken;
}

void ContentCheck::CheckTheme(ThemeType theme, std::vector<std::string>& broken) {
  const std::string name(EnumName(theme));
  const std::string cardPath = "Themes/" + name;
  const auto card = Load<ThemeCardData>(cardPath, "every theme needs its card data", broken);
  if (!card) return;
  ++_themesChecked;
  for (const std::string& rule : _rules->CheckThemeCard(*card, theme)) {
    broken.push_back(_assets.ShownFile(cardPath) + ": " + rule);
  }
  const std::string whyNeeded = name + " has levels 1 to " + std::to_string(card->MaxLevel()) +
                                " (maxLevel), each needs its asset";
  for (int number = 1; number <= card->MaxLevel(); ++number) {
    const std::string levelPath = "Levels/" + name + "/Level" + std::to_string(number);
    const auto level = Load<LevelInfo>(levelPath, whyNeeded, broken);
    if (!level) continue;
    ++_levelsChecked;
    for (const std::string& rule : _rules->CheckLevel(*level, theme, number)) {
      broken.push_back(_assets.ShownFile(levelPath) + ": " + rule);
    }
  }
}

template <class T>
std::optional<T> ContentCheck::Load(const std::string& assetPath, std::string_view whyNeeded,
                                    std::vector<std::string>& broken) {
  std::error_code error;
  const auto file = _assets.FileFor(assetPath);
  if (!file || !std::filesystem::exists(*file, error)) {
    broken.push_back(_assets.ShownFile(assetPath) + ": missing; " + std::string(whyNeeded));
    return std::nullopt;
  }
  _loadLog.Clear();
  std::optional<T> asset = _assets.Load<T>(assetPath);
  if (!asset) {
    // The loader names the file, the field and what is wrong with it.
    broken.insert(broken.end(), _loadLog.Lines().begin(), _loadLog.Lines().end());
  }
  return asset;
}

std::u16string ContentCheck::LayOut(std::u16string_view phrase) {
  _board->CutPhraseToWords(phrase, {});
  std::u16string landed;
  for (const LetterBox* cell : _board->AllLetterBoxes()) {
    if (cell->State() != LetterBoxState::Hidden) landed.push_back(cell->Letter());
  }
  return landed;
}

std::u16string ContentCheck::Keys(Language language) {
  _keyboard->SetupKeyboard(language);
  std::u16string keys;
  for (const auto& [letter, key] : _keyboard->KeyboardValues()) keys.push_back(letter);
  return keys;
}
