#pragma once

#include <memory>
#include <vector>

// The number of one letter of the phrase and the positions of its cells not yet filled, in
// reading order. The positions list is shared by every copy of the value, so a change made
// through a copy is a change of the board's entry.
struct LetterNumberStruct {
  using PositionList = std::vector<int>;

  LetterNumberStruct(int letterNumber, int position);
  // The same, holding its one position in `positions` (emptied first), a list no one else holds.
  LetterNumberStruct(int letterNumber, int position, std::shared_ptr<PositionList> positions);

  int LetterNumber;
  std::shared_ptr<PositionList> Positions;
};
