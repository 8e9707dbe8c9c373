#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "GameTypes.h"
#include "LevelInfo.h"
#include "Scene.h"
#include "Types.h"
#include "Ui.h"

// The menu card for the current level of the current theme: a picture, a flag (countries only),
// a name in the player's language and a progress number.
class CountryCardHolder : public platform::Component {
 public:
  struct SceneFields {
    platform::Image* countryCardImage = nullptr;
    platform::Image* flagImage = nullptr;
    platform::Text* countryNameText = nullptr;
    platform::Text* progressText = nullptr;
    std::vector<platform::Sprite> countryCardSprites;   // by CountryBlock value
    std::vector<platform::Sprite> countryFlagSprites;   // by CountryBlock value
    std::vector<platform::Sprite> animalsCardsSprites;  // 0: dogs, 1: cats
    std::vector<platform::Sprite> foodCardsSprites;     // 0: fruits, 1: vegetables
    Vector3 textPosition{};
  };

  explicit CountryCardHolder(SceneFields fields);

  void PrepareCountryCardForLevel(const LevelInfo& levelInfo, ::Language language);
  void PrepareAnimalCardForLevel(const LevelInfo& levelInfo, ::Language language);
  void PrepareFoodCardForLevel(const LevelInfo& levelInfo, ::Language language);

 private:
  using GroupNames = std::array<std::string_view, 2>;

  void ShowProgress(const LevelInfo& levelInfo);
  void ShowFlag(bool shown);
  void PrepareGroupCard(const LevelInfo& levelInfo, ::Language language,
                        const std::vector<platform::Sprite>& sprites, const GroupNames& ruNames,
                        const GroupNames& engNames);
  void SetPicture(platform::Image* image, std::string_view imageName,
                  const std::vector<platform::Sprite>& sprites, std::size_t index);
  void SetName(::Language language, std::string_view ruName, std::string_view engName);

  platform::Image* _countryCardImage;
  platform::Image* _flagImage;
  platform::Text* _countryNameText;
  platform::Text* _progressText;
  std::vector<platform::Sprite> _countryCardSprites;
  std::vector<platform::Sprite> _countryFlagSprites;
  std::vector<platform::Sprite> _animalsCardsSprites;
  std::vector<platform::Sprite> _foodCardsSprites;
  Vector3 _textPosition;
  const std::array<std::string_view, 8> _ruCountryNames{
      "Бразилия", "Канада", "Россия", "Индия", "Австралия", "Мексика", "США", "Франция"};
  const std::array<std::string_view, 8> _engCountryNames{"Brazil",    "Canada", "Russia", "India",
                                                         "Australia", "Mexico", "USA",    "France"};
  const GroupNames _ruAnimalsNames{"Собаки", "Кошки"};
  const GroupNames _engAnimalsNames{"Dogs", "Cats"};
  const GroupNames _ruFoodNames{"Фрукты", "Овощи"};
  const GroupNames _engFoodNames{"Fruits", "Vegetables"};
};
