#include "ThemeCard.h"

#include <algorithm>

#include "GameTypes.h"
#include "KeyValueStore.h"
#include "Services.h"

ThemeCard::ThemeCard(SceneFields fields)
    : _data(fields.data), _levelNumberText(fields.levelNumberText) {}

void ThemeCard::LoadCurrentLevel() {
  const auto stored = platform::StoredInt(LevelKey());
  if (!stored) {
    _currentLevel = 1;
    StoreCurrentLevel();
  } else {
    const int lastLevel = std::max(1, static_cast<int>(_data.MaxLevel()));
    _currentLevel = std::clamp(static_cast<int>(*stored), 1, lastLevel);
    if (_currentLevel != *stored) {
      platform::Log(LevelKey() + " " + std::to_string(*stored) + " is outside 1 to " +
                    std::to_string(lastLevel) + "; reading " + std::to_string(_currentLevel));
      StoreCurrentLevel();
    }
  }
  UpdateLevelText();
}

void ThemeCard::UpgradeCurrentLevel() {
  if (IsLevelMaximum()) return;
  ++_currentLevel;
  StoreCurrentLevel();
}

void ThemeCard::UpdateLevelText() {
  if (_levelNumberText) _levelNumberText->SetText(std::to_string(_currentLevel));
}

void ThemeCard::OnPointerClick(const platform::PointerEventData& /*eventData*/) {
  ThemeCardPressed.Raise(ThemeType());
}

std::string ThemeCard::LevelKey() const {
  return std::string(CARDLEVEL) + std::string(EnumName(ThemeType()));
}

void ThemeCard::StoreCurrentLevel() {
  platform::Store().SetInt(LevelKey(), _currentLevel);
}
