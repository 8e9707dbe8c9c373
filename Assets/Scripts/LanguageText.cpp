#include "LanguageText.h"

#include <utility>

#include "GameTypes.h"
#include "SceneFieldCheck.h"

LanguageText::LanguageText(SceneFields fields)
    : _ruText(std::move(fields.ruText)), _engText(std::move(fields.engText)), _text(fields.text) {}

void LanguageText::SetTextByLanguage(::Language language) {
  if (!IsSceneFieldSet(_text, "LanguageText", "_text")) return;
  if (const auto text = ByLanguage(language, _ruText, _engText)) _text->SetText(std::string(*text));
}
