#include "LevelInfo.h"

void LevelInfo::ReadFields(platform::AssetFieldReader& reader) {
  reader.Field("absoluteNumber", _absoluteNumber);
  reader.Field("blockNumber", _blockNumber);
  reader.EnumField("countryBlock", _countryBlock);
  reader.Field("ruText", _ruText);
  reader.Field("engText", _engText);
  reader.Field("revealedLettersRu", _revealedLettersRu);
  reader.Field("revealedLettersEng", _revealedLettersEng);
  reader.Field("preparedTextRu", _preparedTextRu);
  reader.Field("preparedTextEng", _preparedTextEng);
}
