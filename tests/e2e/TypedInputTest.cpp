// A physical keyboard plays as the on-screen one: typed letters press their keys through the
// same pointer path as taps, and Escape presses the close button of the pop-up on top.

#include "GameFixture.h"
#include "GameTypes.h"
#include "HintButton.h"
#include "PlusHeartButton.h"
#include "TypedInput.h"

namespace {

class TypedInputTest : public GameFixture {
 protected:
  // On level 3 of Countries in the language, past the tutorial, on the game screen.
  void StartLevel(const char* language) {
    PresetLevel("Countries", 3);
    store.SetString("Language", language);
    Start();
    StartLevelFromMenu();
    typing =
        std::make_unique<platform::TypedInput>(*engine, game.TypingTargets(engine->GetScene()));
  }
  int Type(const std::string& utf8, std::string_view physicalKey = {}) {
    const int pressed = typing->OnTextTyped(utf8, physicalKey);
    Run(FRAME);
    return pressed;
  }
  bool Escape() {
    const bool pressed = typing->OnEscape();
    Run(FRAME);
    return pressed;
  }
  LetterBox* EmptyCellOf(char16_t letter) const {
    for (LetterBox* cell : EmptyCells()) {
      if (cell->Letter() == letter) return cell;
    }
    return nullptr;
  }
  int Mistakes() const { return game.gameController->CurrentLevel()->Mistakes(); }

  std::unique_ptr<platform::TypedInput> typing;
};

TEST_F(TypedInputTest, TypedLettersFillCellsAsTapsOnTheirKeysDoInEitherCase) {
  StartLevel("English");
  struct Case {
    char16_t letter;
    std::string typed;
  };
  for (const Case& c : {Case{u'M', "m"}, Case{u'N', "N"}, Case{u'Z', "z"}}) {
    LetterBox* cell = EmptyCellOf(c.letter);
    ASSERT_NE(cell, nullptr) << c.typed;
    TapCell(*cell);
    EXPECT_EQ(Type(c.typed), 1) << c.typed;
    EXPECT_EQ(cell->State(), LetterBoxState::Filled) << c.typed;
  }
  EXPECT_EQ(Mistakes(), 0);

  // A wrong letter typed is a mistake, as a wrong key tapped is.
  TapCell(*EmptyCells().front());
  Type(EmptyCells().front()->Letter() == u'Q' ? "x" : "q");
  EXPECT_EQ(Mistakes(), 1);
}

TEST_F(TypedInputTest, ARussianLayoutTypesCyrillicLettersAndYoIsYe) {
  StartLevel("Russian");
  LetterBox* ye = EmptyCellOf(u'Е');
  ASSERT_NE(ye, nullptr) << "level 3 has an open Е";
  TapCell(*ye);
  EXPECT_EQ(Type("ё"), 1);
  EXPECT_EQ(ye->State(), LetterBoxState::Filled);

  LetterBox* em = EmptyCellOf(u'М');
  ASSERT_NE(em, nullptr);
  TapCell(*em);
  EXPECT_EQ(Type("м"), 1);
  EXPECT_EQ(em->State(), LetterBoxState::Filled);
  EXPECT_EQ(Mistakes(), 0);
}

// The physical key of a letter on QWERTY or ЙЦУКЕН, by its KeyboardEvent.code name.
std::string PlaceOfLetter(char16_t letter) {
  for (const char* code :
       {"KeyQ", "KeyW", "KeyE",        "KeyR",         "KeyT", "KeyY",      "KeyU",  "KeyI",
        "KeyO", "KeyP", "BracketLeft", "BracketRight", "KeyA", "KeyS",      "KeyD",  "KeyF",
        "KeyG", "KeyH", "KeyJ",        "KeyK",         "KeyL", "Semicolon", "Quote", "KeyZ",
        "KeyX", "KeyC", "KeyV",        "KeyB",         "KeyN", "KeyM",      "Comma", "Period"}) {
    const auto* place = platform::TypedInput::PlaceOf(code);
    if (place != nullptr && (place->latin == letter || place->cyrillic == letter)) return code;
  }
  return "";
}

// A letter typed in the other layout than the game's presses the key at the same place: the
// player's fingers know where В is, whichever layout the computer is set to.
TEST_F(TypedInputTest, ALetterOfTheOtherLayoutPressesTheKeyAtTheSamePlace) {
  struct Case {
    const char* language;
    bool latinTyped;  // the other layout, which types at the place of the cell's letter
  };
  for (const Case& c : {Case{"Russian", true}, Case{"English", false}}) {
    StartLevel(c.language);
    int filled = 0;
    for (LetterBox* cell : EmptyCells()) {
      const std::string code = PlaceOfLetter(cell->Letter());
      const auto* place = platform::TypedInput::PlaceOf(code);
      const char16_t other = c.latinTyped ? place->latin : place->cyrillic;
      if (other == u'\0' || cell->State() != LetterBoxState::Empty) continue;
      TapCell(*cell);
      // Lower case: 32 after the capital in both alphabets (Ё stands apart, and is not here).
      const std::u16string lower(1, static_cast<char16_t>(other + 32));
      EXPECT_EQ(Type(platform::Utf16ToUtf8(lower), code), 1) << c.language << " " << code;
      EXPECT_EQ(cell->State(), LetterBoxState::Filled) << c.language << " " << code;
      if (++filled == 3) break;
    }
    EXPECT_EQ(filled, 3) << c.language;
    EXPECT_EQ(Mistakes(), 0) << c.language;
    Quit();
  }
}

// A character of the game's alphabet is the letter it is, wherever its key sits; without a
// known place, a foreign letter presses nothing.
TEST_F(TypedInputTest, ALetterOfTheGamesAlphabetIsTakenAsTypedWhateverItsPlace) {
  StartLevel("Russian");
  LetterBox* em = EmptyCellOf(u'М');
  ASSERT_NE(em, nullptr);
  TapCell(*em);
  EXPECT_EQ(Type("м", "KeyA"), 1);
  EXPECT_EQ(em->State(), LetterBoxState::Filled);
  EXPECT_EQ(Mistakes(), 0);
  TapCell(*EmptyCells().front());
  EXPECT_EQ(Type("v"), 0);
  EXPECT_EQ(Type("1", "Digit1"), 0);
  EXPECT_EQ(Mistakes(), 0);
}

TEST_F(TypedInputTest, KeysThatCannotBePressedStayUnpressedWhenTyped) {
  StartLevel("English");
  // A revealed letter's key is faded: typing it with a cell selected is no mistake.
  TapCell(*EmptyCells().front());
  EXPECT_EQ(Type("r"), 1);  // the tap lands on the key, which does nothing
  EXPECT_EQ(Mistakes(), 0);
  // Characters without a key press nothing.
  EXPECT_EQ(Type("1 ß,"), 0);

  // The lose pop-up covers the keyboard: typed letters reach no key.
  LoseTheLevel();
  const int mistakes = Mistakes();
  const std::size_t open = EmptyCells().size();
  EXPECT_EQ(Type("mnz"), 0);
  EXPECT_EQ(Mistakes(), mistakes);
  EXPECT_EQ(EmptyCells().size(), open);
}

TEST_F(TypedInputTest, EscapeClosesThePopUpOnTopThatHasACloseButton) {
  StartLevel("English");
  EXPECT_FALSE(Escape());  // nothing to close on the game screen

  TapButton<HintButton>();
  ASSERT_TRUE(Shown("hint"));
  EXPECT_TRUE(Escape());
  EXPECT_FALSE(Shown("hint"));

  TapShownButton<PlusHeartButton>();
  ASSERT_TRUE(Shown("hearts"));
  EXPECT_TRUE(Escape());
  EXPECT_FALSE(Shown("hearts"));
  EXPECT_TRUE(Shown("game"));

  // The lose pop-up has no close button: Escape leaves it.
  LoseTheLevel();
  EXPECT_FALSE(Escape());
  EXPECT_TRUE(Shown("lose"));
}

}  // namespace
