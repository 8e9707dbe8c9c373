#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "GameTypes.h"
#include "Scene.h"
#include "Types.h"
#include "Ui.h"

// The one of two texts for `language`; none for a value other than Russian or English, which
// leaves a label as it is.
inline std::optional<std::string_view> ByLanguage(::Language language, std::string_view ru,
                                                  std::string_view eng) {
  switch (language) {
    case ::Language::Russian:
      return ru;
    case ::Language::English:
      return eng;
  }
  return std::nullopt;
}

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
