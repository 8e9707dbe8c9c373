#include <algorithm>
#include <set>

#include "BoardFixture.h"

namespace {

struct CutCase {
  std::u16string_view phrase;
  std::vector<std::u16string> words;
};

TEST_F(BoardTest, CutsAtSpacesOnlyAndDropsEmptyPieces) {
  const std::vector<CutCase> cases{
      {u"  ДА  НЕТ ", {u"ДА", u"НЕТ"}},
      {u"ОДНО", {u"ОДНО"}},
      {u"", {}},
      {u"    ", {}},
      // Only U+0020 separates: other white space and punctuation take cells of their own.
      {u"A\u00A0B C,D", {u"A\u00A0B", u"C,D"}},
  };
  for (const CutCase& test : cases) {
    Build(test.phrase);
    EXPECT_EQ(board->Words(), test.words) << platform::Utf16ToUtf8(test.phrase);
  }
}

struct LayoutCase {
  std::string name;
  std::u16string_view phrase;
  std::vector<std::u16string> lines;  // the first lines; every later line is hidden
};

TEST_F(BoardTest, LaysWordsOutLineByLine) {
  const std::vector<LayoutCase> cases{
      {"three words", u"ЛЕС И ДОМ", {u"ЛЕС_И_ДОМ__"}},
      {"5 + 5 share a line", u"АБВГД ЕЖЗИЙ", {u"АБВГД_ЕЖЗИЙ"}},
      {"5 + 6 do not", u"АБВГД ЕЖЗИЙК", {u"АБВГД______", u"ЕЖЗИЙК_____"}},
      {"four words at most", u"А Б В Г Д", {u"А_Б_В_Г____", u"Д__________"}},
      {"a full line", u"АБВГДЕЖЗИЙК Л", {u"АБВГДЕЖЗИЙК", u"Л__________"}},
      {"repeated spaces", u"  ДА  НЕТ ", {u"ДА_НЕТ_____"}},
      {"every line",
       u"АААААААААА Б В Г Д Е Ж З И Й К",
       {u"АААААААААА_", u"Б_В_Г_Д____", u"Е_Ж_З_И____", u"Й_К________"}},
      {"empty", u"", {}},
      {"only spaces", u"     ", {}},
  };
  for (const LayoutCase& test : cases) {
    Build(test.phrase);
    std::vector<std::u16string> expected = test.lines;
    const auto rest = HiddenLines(BOARDLINES - expected.size());
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(Picture(), expected) << test.name;
    for (int position = 0; position < BOARDLINES * CELLSPERLINE; ++position) {
      const LetterBox& cell = Cell(position);
      if (cell.State() != LetterBoxState::Hidden) {
        EXPECT_EQ(cell.Position(), position) << test.name;
        EXPECT_EQ(cell.State(), LetterBoxState::Empty) << test.name;
      }
    }
  }
}

TEST_F(BoardTest, EmptyPhraseLeavesNoLetters) {
  Build(u"КОТ");
  Build(u"   ");
  EXPECT_TRUE(board->LettersWithNumbers().empty());
  EXPECT_TRUE(board->IsSolved());
  EXPECT_EQ(Picture(), HiddenLines(BOARDLINES));
}

TEST_F(BoardTest, LetterMapKeepsFirstOccurrenceOrderWithPositions) {
  Build(u"ЛЕС И ДОМ");
  EXPECT_EQ(LetterMap(),
            (std::vector<std::string>{"Л: 0", "Е: 1", "С: 2", "И: 4", "Д: 6", "О: 7", "М: 8"}));
  Build(u"ДОМ ОДА АААААААААА");
  EXPECT_EQ(LetterMap(), (std::vector<std::string>{"Д: 0 5", "О: 1 4", "М: 2",
                                                   "А: 6 11 12 13 14 15 16 17 18 19 20"}));
}

TEST_F(BoardTest, NumbersAreDistinctPerLetterAndShownInEveryCell) {
  Build(u"КОЛОКОЛ ЗВОНИТ НАД РЕКОЙ");
  std::set<int> numbers;
  for (const auto& [letter, entry] : board->LettersWithNumbers()) {
    EXPECT_GE(entry.LetterNumber, 1);
    EXPECT_LE(entry.LetterNumber, PhraseField::NUMBERSCOUNT);
    EXPECT_TRUE(numbers.insert(entry.LetterNumber).second) << "number used twice";
    for (const int position : *entry.Positions) {
      EXPECT_EQ(Cell(position).Letter(), letter);
      EXPECT_EQ(Cell(position).Number(), entry.LetterNumber);
      EXPECT_EQ(Cell(position).NumberText()->GetText(), std::to_string(entry.LetterNumber));
    }
  }
  EXPECT_EQ(numbers.size(), 13u);
}

TEST_F(BoardTest, FortyDistinctLettersTakeEveryNumberOnce) {
  // 32 Russian and 8 Latin capitals, four lines of ten.
  Build(u"АБВГДЕЖЗИЙ КЛМНОПРСТУ ФХЦЧШЩЪЫЬЭ ЮЯABCDEFGH");
  std::vector<int> numbers;
  for (const auto& [letter, entry] : board->LettersWithNumbers())
    numbers.push_back(entry.LetterNumber);
  std::sort(numbers.begin(), numbers.end());
  std::vector<int> all(PhraseField::NUMBERSCOUNT);
  for (int i = 0; i < PhraseField::NUMBERSCOUNT; ++i) all[static_cast<std::size_t>(i)] = i + 1;
  EXPECT_EQ(numbers, all);
}

TEST_F(BoardTest, NumbersAreDrawnFromThePoolInFirstOccurrenceOrder) {
  // Draw 5 takes 6; the pool closes up, so draw 0 takes 1, draw 4 takes 7 (2, 3, 4, 5, 7) and
  // draw 0 then takes 2.
  for (const int draw : {5, 0, 4, 0}) Random().Queue(draw);
  Build(u"ЛЕС ЕЛЬ");
  EXPECT_EQ(Cell(0).Number(), 6);
  EXPECT_EQ(Cell(1).Number(), 1);
  EXPECT_EQ(Cell(2).Number(), 7);
  EXPECT_EQ(Cell(4).Number(), 1);
  EXPECT_EQ(Cell(5).Number(), 6);
  EXPECT_EQ(Cell(6).Number(), 2);
  EXPECT_EQ(Random().QueuedCount(), 0u);
}

TEST_F(BoardTest, EachBuildDrawsFromAFullPoolAgain) {
  Random().Queue(39);
  Build(u"А");
  EXPECT_EQ(Cell(0).Number(), 40);
  Random().Queue(39);
  Build(u"А");
  EXPECT_EQ(Cell(0).Number(), 40);
}

TEST_F(BoardTest, CellsOfAnEarlierLongerPhraseAreHidden) {
  Build(u"ЖИРАФ ЕСТ ЛИСТЬЯ С ВЫСОКИХ ДЕРЕВЬЕВ");
  Build(u"КОТ");
  std::vector<std::u16string> expected{u"КОТ________"};
  const auto rest = HiddenLines(BOARDLINES - 1);
  expected.insert(expected.end(), rest.begin(), rest.end());
  EXPECT_EQ(Picture(), expected);
  EXPECT_EQ(LetterMap(), (std::vector<std::string>{"К: 0", "О: 1", "Т: 2"}));
}

TEST_F(BoardTest, RevealedLettersAreFilledAndReportedInTheirOrder) {
  Build(u"КОЛОКОЛ ЗВЕНИТ", {u'О', u'К'});
  for (const int position : {0, 1, 3, 4, 5}) {
    EXPECT_EQ(Cell(position).State(), LetterBoxState::Filled) << position;
    EXPECT_TRUE(Cell(position).LetterText()->GetGameObject().ActiveSelf());
  }
  EXPECT_EQ(Cell(2).State(), LetterBoxState::Empty);
  EXPECT_EQ(events, (std::vector<std::string>{"full О", "full К"}));
  EXPECT_EQ(LetterMap(), (std::vector<std::string>{"Л: 2 6", "З: 11", "В: 12", "Е: 13", "Н: 14",
                                                   "И: 15", "Т: 16"}));
  EXPECT_TRUE(board->IsCurrentLetterBoxNull());
}

TEST_F(BoardTest, RevealingEveryLetterNeverWins) {
  Build(u"ДА", {u'Д', u'А'});
  EXPECT_EQ(events, (std::vector<std::string>{"full Д", "full А"}));
  EXPECT_TRUE(board->IsSolved());
}

TEST_F(BoardTest, RevealedLetterOutsideThePhraseIsSkippedWithALogLine) {
  Build(u"КОТ", {u'Ы', u'О', u'О'});
  EXPECT_EQ(events, (std::vector<std::string>{"full О"}));
  EXPECT_EQ(std::count_if(LogLines().begin(), LogLines().end(),
                          [](const std::string& line) {
                            return line == "The revealed letter Ы has no open cell in the phrase" ||
                                   line == "The revealed letter О has no open cell in the phrase";
                          }),
            2);
  EXPECT_EQ(LetterMap(), (std::vector<std::string>{"К: 0", "Т: 2"}));
}

TEST_F(BoardTest, WordLongerThanALineIsCutToTheLine) {
  Build(u"ДОСТОПРИМЕЧАТЕЛЬНОСТЬ ДА");
  EXPECT_EQ(Picture()[0], u"ДОСТОПРИМЕЧ");
  EXPECT_EQ(Picture()[1], u"ДА_________");
  EXPECT_EQ(LogLines().back(),
            "The word \"ДОСТОПРИМЕЧАТЕЛЬНОСТ...\" is longer than a line of 11 cells; its last 10 "
            "letters are left out");
  EXPECT_EQ(LetterMap()[0], "Д: 0 11");
}

// A level's word is outside data: however long, it is named in a short line.
TEST_F(BoardTest, AHugeWordIsNamedInAShortLine) {
  Build(std::u16string(6000, u'Ж'));
  EXPECT_EQ(Picture()[0], u"ЖЖЖЖЖЖЖЖЖЖЖ");
  ASSERT_FALSE(LogLines().empty());
  EXPECT_LT(LogLines().back().size(), 200u) << LogLines().back().substr(0, 200);
}

TEST_F(BoardTest, PhraseBeyondTheLastLineIsLeftOut) {
  Build(u"РАЗ ДВА ТРИ ЧЕТЫРЕ ПЯТЬ ШЕСТЬ СЕМЬ ВОСЕМЬ ДЕВЯТЬ ДЕСЯТЬ ОДИННАДЦАТЬ ДВЕНАДЦАТЬ");
  EXPECT_EQ(Picture(),
            (std::vector<std::u16string>{u"РАЗ_ДВА_ТРИ", u"ЧЕТЫРЕ_ПЯТЬ", u"ШЕСТЬ_СЕМЬ_",
                                         u"ВОСЕМЬ_____", u"ДЕВЯТЬ_____", u"ДЕСЯТЬ_____"}));
  EXPECT_EQ(LogLines().back(),
            "The board has 6 lines, too few for the phrase; its last 2 words are left out");
}

TEST_F(BoardTest, LettersPastFortyAreHiddenAndTheRestStaysPlayable) {
  Build(u"АБВГДЕЖЗИЙ КЛМНОПРСТУ ФХЦЧШЩЪЫЬЭ ЮЯABCDEFGH IJ АI");
  EXPECT_EQ(board->LettersWithNumbers().size(), 40u);
  EXPECT_EQ(Picture()[4], u"___А_______");
  EXPECT_EQ(LogLines().back(),
            "The phrase has more than 40 distinct letters; the cells of the letters past that "
            "are hidden");
  EXPECT_EQ(std::count(LogLines().begin(), LogLines().end(), LogLines().back()), 1);
  // Filling what is shown still wins.
  for (const auto& [letter, entry] : std::vector(board->LettersWithNumbers())) {
    for (const int position : std::vector(*entry.Positions)) Enter(position, letter);
  }
  EXPECT_EQ(events.back(), "win");
}

TEST_F(BoardTest, ARebuildLeavesNoCellSelected) {
  Build(u"КОТ");
  Press(Cell(1));
  Build(u"ПЕС");
  EXPECT_TRUE(board->IsCurrentLetterBoxNull());
  EXPECT_EQ(Cell(1).State(), LetterBoxState::Empty);
}

TEST_F(BoardTest, CopiesOfAnEntryShareItsPositions) {
  Build(u"ОКО");
  LetterNumberStruct copy = board->LettersWithNumbers()[0].second;
  Press(Cell(2));
  board->FillLettersInPhraseField(u'О');
  EXPECT_EQ(*copy.Positions, std::vector<int>{0});
  // A copy held past the next build keeps its own list; the new board does not reuse it.
  Build(u"ООО");
  EXPECT_EQ(*copy.Positions, std::vector<int>{0});
  EXPECT_EQ(LetterMap(), std::vector<std::string>{"О: 0 1 2"});
}

}  // namespace

namespace {

// The shown cells' bounds in world units: left, right, bottom, top.
struct Bounds {
  float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
};

}  // namespace

// Whatever the phrase's size, the block of its lines stands in the middle of the board, and a
// later phrase is laid out from the board's own places, not from the last phrase's.
TEST_F(BoardTest, TheBlockOfLinesIsCentredOnTheBoard) {
  const platform::Rect area = platform::WorldRect(board->GetTransform());
  for (const std::u16string_view phrase :
       {std::u16string_view(u"КОТ"), std::u16string_view(u"СОБАКА ЛАЕТ ГРОМКО И ДОЛГО"),
        std::u16string_view(u"АБВГДЕЖЗИЙК ЛМНОПРСТУФХ ЦЧШЩЪЫЬЭЮЯ АБВГД ЕЖЗИЙ КЛМНО"),
        std::u16string_view(u"КОТ")}) {
    Build(phrase);
    Bounds shown;
    for (LetterBox* cell : board->AllLetterBoxes()) {
      if (cell->State() == LetterBoxState::Hidden) continue;
      const platform::Rect rect = platform::WorldRect(cell->GetTransform());
      shown = {std::min(shown.left, rect.x), std::max(shown.right, rect.x + rect.width),
               std::min(shown.bottom, rect.y), std::max(shown.top, rect.y + rect.height)};
    }
    const std::string named = platform::Utf16ToUtf8(phrase);
    EXPECT_NEAR(shown.left - area.x, area.x + area.width - shown.right, 0.5f) << named;
    EXPECT_NEAR(shown.bottom - area.y, area.y + area.height - shown.top, 0.5f) << named;
  }
}
