#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Assets.h"
#include "GameTypes.h"
#include "Types.h"

// A level asset: the phrase in both languages, its revealed letters, the win texts and the
// numbers that place the level in its theme. Read-only content.
class LevelInfo {
 public:
  // Level number
  std::int32_t AbsoluteNumber() const { return _absoluteNumber; }
  std::int32_t BlockNumber() const { return _blockNumber; }
  ::CountryBlock CountryBlock() const { return _countryBlock; }
  // Texts
  const std::u16string& RuText() const { return _ruText; }
  const std::u16string& EngText() const { return _engText; }
  // Revealed letters
  const std::vector<char16_t>& RevealedLettersRu() const { return _revealedLettersRu; }
  const std::vector<char16_t>& RevealedLettersEng() const { return _revealedLettersEng; }
  // Prepared texts
  const std::u16string& PreparedTextRu() const { return _preparedTextRu; }
  const std::u16string& PreparedTextEng() const { return _preparedTextEng; }

  void ReadFields(platform::AssetFieldReader& reader);

 private:
  std::int32_t _absoluteNumber = 0;
  std::int32_t _blockNumber = 0;
  ::CountryBlock _countryBlock = ::CountryBlock::Brazil;
  std::u16string _ruText;
  std::u16string _engText;
  std::vector<char16_t> _revealedLettersRu;
  std::vector<char16_t> _revealedLettersEng;
  std::u16string _preparedTextRu;
  std::u16string _preparedTextEng;
};
