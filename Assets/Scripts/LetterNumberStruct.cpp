#include "LetterNumberStruct.h"

LetterNumberStruct::LetterNumberStruct(int letterNumber, int position)
    : LetterNumberStruct(letterNumber, position, std::make_shared<PositionList>()) {}

LetterNumberStruct::LetterNumberStruct(int letterNumber, int position,
                                       std::shared_ptr<PositionList> positions)
    : LetterNumber(letterNumber), Positions(std::move(positions)) {
  Positions->clear();
  Positions->push_back(position);
}
