#pragma once

#include <string>

#include "Scene.h"
#include "Types.h"
#include "Ui.h"

// A fixed label with a Russian and an English text.
class LanguageText : public platform::Component {
 public:
  struct SceneFields {
    std::string ruText;
    std::string engText;
    platform::Text* text = nullptr;
  };

  explicit LanguageText(SceneFields fields);

  // Any value other than Russian or English leaves the label as it is.
  void SetTextByLanguage(::Language language);

 private:
  std::string _ruText;
  std::string _engText;
  platform::Text* _text;
};
