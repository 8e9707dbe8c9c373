#include <functional>

#include "GameTypes.h"
#include "KeyboardFixture.h"

namespace {
constexpr std::size_t KEYR = 16;  // Р in the Russian layout
constexpr std::size_t KEYA = 14;  // А

struct Look {
  KeyboardKeyState state;
  Color letter;
  Color picture;
  bool interactable;
};

void ExpectLook(const KeyboardKey& key, const Look& look) {
  EXPECT_EQ(key.State(), look.state);
  EXPECT_EQ(key.LetterText()->GetColor(), look.letter);
  EXPECT_EQ(key.Image()->GetColor(), look.picture);
  EXPECT_EQ(key.IsInteractable, look.interactable);
}

const Look COMMON{KeyboardKeyState::Common, BASE, WHITE, true};
const Look GREENLOOK{KeyboardKeyState::Green, GREEN, WHITE, true};
const Look EMPTY{KeyboardKeyState::Empty, FADEDBASE, FADEDWHITE, false};

struct LookCase {
  const char* name;
  std::function<void(Keyboard&, char16_t)> apply;
  Look look;
};

// Each look from each other look, so nothing of the previous one survives.
TEST_F(KeyboardTest, EachLookHasItsExactColoursFromAnyPreviousLook) {
  Start(::Language::Russian);
  const std::vector<LookCase> cases{
      {"common", [](Keyboard& k, char16_t l) { k.MakeLetterCommon(l); }, COMMON},
      {"green", [](Keyboard& k, char16_t l) { k.MakeLetterGreen(l); }, GREENLOOK},
      {"empty", [](Keyboard& k, char16_t l) { k.MakeLetterEmpty(l); }, EMPTY},
  };
  for (const LookCase& from : cases) {
    for (const LookCase& to : cases) {
      SCOPED_TRACE(std::string(from.name) + " to " + to.name);
      from.apply(*keyboard, u'Р');
      to.apply(*keyboard, u'Р');
      ExpectLook(Key(KEYR), to.look);
    }
  }
  ExpectLook(Key(KEYA), {KeyboardKeyState::Common, BASE, WHITE, true});
}

TEST_F(KeyboardTest, UnlockAfterEmptyMakesTheKeyPressableStillFaded) {
  Start(::Language::Russian);
  keyboard->MakeLetterEmpty(u'Р');
  Press(Key(KEYR));
  EXPECT_TRUE(clicked.empty());
  EXPECT_EQ(Key(KEYR).GetTransform().LocalScale(), Vector3::One());

  keyboard->UnlockKeyboardKeys();
  ExpectLook(Key(KEYR), {KeyboardKeyState::Empty, FADEDBASE, FADEDWHITE, true});
  Press(Key(KEYR));
  ASSERT_EQ(clicked.size(), 1u);
  EXPECT_EQ(clicked[0]->Letter(), u'Р');
}

TEST_F(KeyboardTest, BlockThenOpenOneLetterLeavesOnlyThatKeyPressable) {
  Start(::Language::Russian);
  keyboard->BlockKeyboardKeys();
  KeyboardKey* opened = keyboard->ReturnKeyboardKeyByLetter(u'Р');
  ASSERT_EQ(opened, &Key(KEYR));
  for (std::size_t i = 0; i < Keyboard::KEYSCOUNT; ++i) {
    EXPECT_EQ(Key(i).IsInteractable, i == KEYR) << "key " << i;
  }
  for (std::size_t i = 0; i < 32; ++i) Press(Key(i));
  ASSERT_EQ(clicked.size(), 1u);
  EXPECT_EQ(clicked[0], opened);
}

TEST_F(KeyboardTest, MakeAllCommonResetsEveryKeyAndKeepsHiddenKeysHidden) {
  Start(::Language::English);
  keyboard->MakeLetterGreen(u'Q');
  keyboard->MakeLetterEmpty(u'M');
  keyboard->BlockKeyboardKeys();
  keyboard->MakeAllKeyboardsCommon();
  for (std::size_t i = 0; i < Keyboard::KEYSCOUNT; ++i) {
    SCOPED_TRACE("key " + std::to_string(i));
    ExpectLook(Key(i), COMMON);
  }
  for (std::size_t index : {10u, 20u, 21u, 29u, 30u, 31u, 32u}) {
    EXPECT_FALSE(Key(index).GetGameObject().ActiveSelf()) << "key " << index;
  }
  Press(Key(0));
  ASSERT_EQ(clicked.size(), 1u);
}

// Content is meant to use only letters of the layout; anything else changes nothing and is
// logged once per call.
TEST_F(KeyboardTest, LetterWithoutKeyIsLoggedAndChangesNothing) {
  Start(::Language::English);
  keyboard->BlockKeyboardKeys();
  const std::vector<std::function<void()>> operations{
      [&] { EXPECT_EQ(keyboard->ReturnKeyboardKeyByLetter(u'Ж'), nullptr); },
      [&] { keyboard->MakeLetterGreen(u'Ж'); },
      [&] { keyboard->MakeLetterEmpty(u'q'); },
      [&] { keyboard->MakeLetterCommon(u'Ё'); },
      [&] { keyboard->MakeLetterGreen(u' '); },
  };
  for (std::size_t n = 0; n < operations.size(); ++n) {
    const std::size_t before = LogLines().size();
    operations[n]();
    EXPECT_EQ(LogLines().size(), before + 1) << "operation " << n;
  }
  EXPECT_NE(LogLines().back().find("no key"), std::string::npos) << LogLines().back();
  for (std::size_t i = 0; i < Keyboard::KEYSCOUNT; ++i) {
    ExpectLook(Key(i), {KeyboardKeyState::Common, BASE, WHITE, false});
  }
}
}  // namespace
