#include "TutorialTexts.h"

#include <string_view>

#include "GameTexts.h"

namespace {
constexpr std::array<std::string_view, TutorialTexts::TEXTSCOUNT> KEYS{
    "tutorial.pressCell", "tutorial.pressKey", "tutorial.sameNumber", "tutorial.guessWord",
    "tutorial.fillAll"};

TutorialTexts::Texts TextsIn(::Language language) {
  TutorialTexts::Texts texts;
  for (std::size_t i = 0; i < KEYS.size(); ++i) texts[i] = GameTexts::Get(language, KEYS[i]);
  return texts;
}
}  // namespace

TutorialTexts::TutorialTexts()
    : _engTexts(TextsIn(::Language::English)), _ruTexts(TextsIn(::Language::Russian)) {}
