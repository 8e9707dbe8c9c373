#pragma once

#include <string>
#include <string_view>

#include "Event.h"
#include "GameTypes.h"
#include "Scene.h"
#include "ThemeCardData.h"
#include "Types.h"
#include "Ui.h"

// A theme's card on the themes screen: keeps the theme's level counter (the next level to play)
// and its stored form, shows it, and tells when it is clicked.
class ThemeCard : public platform::Component, public platform::IPointerClickHandler {
 public:
  static constexpr std::string_view CARDLEVEL = "CardLevel";

  struct SceneFields {
    ThemeCardData data;
    platform::Text* levelNumberText = nullptr;
  };

  explicit ThemeCard(SceneFields fields);

  int CurrentLevel() const { return _currentLevel; }
  ::ThemeType ThemeType() const { return _data.ThemeType(); }
  int MaxLevel() const { return _data.MaxLevel(); }
  bool IsLevelMaximum() const { return _currentLevel >= _data.MaxLevel(); }
  // The store key of the counter: "CardLevel" and the theme's name.
  std::string LevelKey() const;

  Event<::ThemeType> ThemeCardPressed;

  // Reads the stored counter (1 stored when absent) and shows it. A stored counter outside 1 to
  // the theme's last level is brought to the nearest of them, logged and stored, so that a level
  // asset always exists for it.
  void LoadCurrentLevel();
  // Advances and stores the counter, never past the theme's last level; the label is refreshed
  // by UpdateLevelText when the themes screen opens.
  void UpgradeCurrentLevel();
  void UpdateLevelText();

  void OnPointerClick(const platform::PointerEventData& eventData) override;

 private:
  void StoreCurrentLevel();

  ThemeCardData _data;
  platform::Text* _levelNumberText;
  int _currentLevel = 1;
};
