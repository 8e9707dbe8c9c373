#pragma once

#include <array>
#include <cstddef>
#include <string>

// The tutorial's instructions in both languages (UTF-8). Index 1 serves steps 2, 4 and 6.
class TutorialTexts {
 public:
  static constexpr std::size_t TEXTSCOUNT = 5;
  using Texts = std::array<std::string, TEXTSCOUNT>;

  TutorialTexts();

  const Texts& EngTexts() const { return _engTexts; }
  const Texts& RuTexts() const { return _ruTexts; }

 private:
  Texts _engTexts;
  Texts _ruTexts;
};
