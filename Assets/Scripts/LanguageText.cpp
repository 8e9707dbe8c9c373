#include "LanguageText.h"

#include <utility>

#include "SceneFieldCheck.h"

LanguageText::LanguageText(SceneFields fields)
    : _ruText(std::move(fields.ruText)), _engText(std::move(fields.engText)), _text(fields.text) {}

void LanguageText::SetTextByLanguage(::Language language) {
  if (!IsSceneFieldSet(_text, "LanguageText", "_text")) return;
  switch (language) {
    case ::Language::Russian:
      _text->SetText(_ruText);
      break;
    case ::Language::English:
      _text->SetText(_engText);
      break;
  }
}
