#include <tuple>

#include "GameTypes.h"
#include "KeyboardFixture.h"
#include "Renderer.h"

namespace {
// Key by key, three rows of eleven; a space is a key without a letter.
const std::u16string RUSSIAN =
    u"ЙЦУКЕНГШЩЗХ"
    u"ФЫВАПРОЛДЖЭ"
    u"ЯЧСМИТЬЪБЮ ";
const std::u16string ENGLISH =
    u"QWERTYUIOP "
    u"ASDFGHJKL  "
    u"ZXCVBNM    ";

class KeyboardLayoutTest : public KeyboardTest {
 protected:
  // Every key against the expected layout: active with its letter and label, or inactive; and
  // the map holds exactly the active keys under their letters.
  void ExpectLayout(const std::u16string& layout) {
    ASSERT_EQ(layout.size(), Keyboard::KEYSCOUNT);
    std::size_t lettered = 0;
    for (std::size_t i = 0; i < Keyboard::KEYSCOUNT; ++i) {
      SCOPED_TRACE("key " + std::to_string(i));
      const KeyboardKey& key = Key(i);
      if (layout[i] == u' ') {
        EXPECT_FALSE(key.GetGameObject().ActiveSelf());
        continue;
      }
      ++lettered;
      EXPECT_TRUE(key.GetGameObject().ActiveSelf());
      EXPECT_TRUE(key.IsInteractable);
      EXPECT_EQ(key.Letter(), layout[i]);
      EXPECT_EQ(key.LetterText()->GetText(), platform::Utf16ToUtf8(layout[i]));
      EXPECT_EQ(keyboard->ReturnKeyboardKeyByLetter(layout[i]), &key);
    }
    EXPECT_EQ(keyboard->KeyboardValues().size(), lettered);
  }
};

TEST_F(KeyboardLayoutTest, RussianFillsThirtyTwoKeysAndHidesTheLast) {
  Start(::Language::Russian);
  ExpectLayout(RUSSIAN);
  EXPECT_EQ(keyboard->KeyboardValues().size(), 32u);
}

TEST_F(KeyboardLayoutTest, EnglishFillsTwentySixKeysAndHidesEachRowsEnd) {
  Start(::Language::English);
  ExpectLayout(ENGLISH);
  EXPECT_EQ(keyboard->KeyboardValues().size(), 26u);
}

TEST_F(KeyboardLayoutTest, SwitchingBackBringsTheHiddenKeysBackWithTheirLetters) {
  Start(::Language::English);
  keyboard->LevelInitialize(::Language::Russian);
  ExpectLayout(RUSSIAN);
  const std::vector<std::pair<std::size_t, char16_t>> returned{{10, u'Х'}, {20, u'Ж'}, {21, u'Э'},
                                                               {29, u'Ъ'}, {30, u'Б'}, {31, u'Ю'}};
  for (const auto& [index, letter] : returned) {
    EXPECT_TRUE(Key(index).GetGameObject().ActiveSelf());
    EXPECT_EQ(Key(index).Letter(), letter);
  }
  keyboard->LevelInitialize(::Language::English);
  ExpectLayout(ENGLISH);
}

TEST_F(KeyboardLayoutTest, SwitchingLanguageKeepsTheLooks) {
  Start(::Language::Russian);
  keyboard->MakeLetterGreen(u'Й');
  keyboard->LevelInitialize(::Language::English);
  EXPECT_EQ(Key(0).State(), KeyboardKeyState::Green);
  EXPECT_EQ(Key(0).LetterText()->GetColor(), GREEN);
}

// A key hidden by the first layout was subscribed all the same and sends once shown.
TEST_F(KeyboardLayoutTest, KeysSubscribedOnceWhateverTheLayoutChanges) {
  Start(::Language::English);
  keyboard->LevelInitialize(::Language::Russian);
  keyboard->LevelInitialize(::Language::English);
  keyboard->LevelInitialize(::Language::Russian);
  Press(Key(10));
  ASSERT_EQ(clicked.size(), 1u);
  EXPECT_EQ(clicked[0]->Letter(), u'Х');
}

// Every shown key, in both layouts, with its row in the middle of the screen.
TEST_F(KeyboardLayoutTest, KeysFitTheScreenAboveTheBannerWithoutOverlapping) {
  Start(::Language::Russian);
  for (const ::Language language : {::Language::Russian, ::Language::English}) {
    keyboard->LevelInitialize(language);
    std::vector<platform::Rect> rects;
    for (std::size_t row = 0; row < 3; ++row) {
      float left = platform::DESIGNWIDTH;
      float right = 0.0f;
      for (std::size_t i = row * Keyboard::ROWLENGTH; i < (row + 1) * Keyboard::ROWLENGTH; ++i) {
        if (!Key(i).GetGameObject().ActiveSelf()) continue;
        const platform::Rect rect = platform::WorldRect(Key(i).GetTransform());
        left = std::min(left, rect.x);
        right = std::max(right, rect.x + rect.width);
      }
      EXPECT_NEAR(left, platform::DESIGNWIDTH - right, 1.0f) << "row " << row;
    }
    for (std::size_t i = 0; i < Keyboard::KEYSCOUNT; ++i) {
      if (!Key(i).GetGameObject().ActiveSelf()) continue;
      const platform::Rect rect = platform::WorldRect(Key(i).GetTransform());
      EXPECT_GE(rect.x, 0.0f);
      EXPECT_LE(rect.x + rect.width, platform::DESIGNWIDTH);
      EXPECT_GE(rect.y, 150.0f);
      EXPECT_LT(rect.y + rect.height, platform::DESIGNHEIGHT / 2.0f);
      for (const platform::Rect& other : rects) {
        const bool apart = rect.x >= other.x + other.width || other.x >= rect.x + rect.width ||
                           rect.y >= other.y + other.height || other.y >= rect.y + rect.height;
        EXPECT_TRUE(apart) << "key " << i;
      }
      rects.push_back(rect);
    }
  }
}

TEST_F(KeyboardLayoutTest, EachKeyPressSendsThatKey) {
  Start(::Language::Russian);
  for (std::size_t i = 0; i < 32; ++i) {
    clicked.clear();
    Press(Key(i));
    ASSERT_EQ(clicked.size(), 1u) << "key " << i;
    EXPECT_EQ(clicked[0], &Key(i));
  }
}

// A hidden key never sends, even where a shown key of its centred row stands over its place.
TEST_F(KeyboardLayoutTest, HiddenKeysCannotBePressed) {
  Start(::Language::English);
  for (std::size_t index : {10u, 20u, 21u, 29u, 32u}) {
    Press(Key(index));
    for (const KeyboardKey* sent : clicked) EXPECT_NE(sent, &Key(index)) << "key " << index;
  }
}
}  // namespace
