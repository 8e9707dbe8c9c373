#pragma once

#include <array>
#include <string_view>

#include "Types.h"

// The game's own enumerations. Their member names are words of its data as well: stored values,
// level folders, labels and analytics event texts.
enum class ThemeType { Countries = 0, Animals = 1, Food = 2 };
enum class Language { Russian = 0, English = 1 };
enum class CountryBlock {
  Brazil = 0,
  Canada = 1,
  Russia = 2,
  India = 3,
  Australia = 4,
  Mexico = 5,
  USA = 6,
  France = 7
};
enum class TypeRewardedAd { HeartAd = 0, ClueAd = 1, ContinueAD = 2 };

template <>
struct EnumNames<ThemeType> {
  static constexpr std::array<std::string_view, 3> Names{"Countries", "Animals", "Food"};
};
template <>
struct EnumNames<Language> {
  static constexpr std::array<std::string_view, 2> Names{"Russian", "English"};
};
template <>
struct EnumNames<CountryBlock> {
  static constexpr std::array<std::string_view, 8> Names{"Brazil",    "Canada", "Russia", "India",
                                                         "Australia", "Mexico", "USA",    "France"};
};
template <>
struct EnumNames<TypeRewardedAd> {
  static constexpr std::array<std::string_view, 3> Names{"HeartAd", "ClueAd", "ContinueAD"};
};
