#pragma once

#include "ButtonBase.h"
#include "Event.h"
#include "GameTypes.h"
#include "Types.h"
#include "Ui.h"

// Chooses one language; a coloured frame and a check mark show that it is the chosen one.
class LanguageButton : public ButtonBase {
 public:
  struct SceneFields {
    ::Language language = ::Language::Russian;
    platform::Image* frame = nullptr;
    platform::Image* checkMark = nullptr;
  };

  explicit LanguageButton(SceneFields fields);

  ::Language Language() const { return _language; }

  Event<::Language> LanguageButtonPressed;

  void SetActive();
  void Deactivate();

 private:
  ::Language _language;
  platform::Image* _frame;
  platform::Image* _checkMark;
  Color _activeColor{105.0f / 255.0f, 222.0f / 255.0f, 80.0f / 255.0f, 1.0f};

 protected:
  void ToDo() override;
};
