#include <gtest/gtest.h>

#include <string>

#include "Utf.h"

namespace {

using platform::Utf16ToUtf8;
using platform::Utf8ToUtf16;

TEST(UtfTest, CyrillicAndLatinRoundTrip) {
  const std::string phrases[] = {"ОБУЧЕНИЕ", "Уровень 7", "Ёжик ёлку съел, щи — ЖЮЯ!",
                                 "Press the letter on the keyboard", ""};
  for (const std::string& phrase : phrases) {
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(phrase)), phrase) << phrase;
  }
}

TEST(UtfTest, CyrillicLettersAreSingleUnitsWithTheirCodes) {
  const std::u16string text = Utf8ToUtf16("ИЁя");
  ASSERT_EQ(text.size(), 3u);
  EXPECT_EQ(text[0], u'\u0418');
  EXPECT_EQ(text[1], u'\u0401');
  EXPECT_EQ(text[2], u'\u044F');
  EXPECT_EQ(Utf16ToUtf8(u'И'), "И");
  EXPECT_EQ(Utf16ToUtf8(u'I'), "I");
}

TEST(UtfTest, CharactersBeyondTheBasicPlaneUseSurrogatePairs) {
  const std::string emoji = "\xF0\x9F\x98\x80";  // U+1F600
  const std::u16string text = Utf8ToUtf16(emoji);
  ASSERT_EQ(text.size(), 2u);
  EXPECT_EQ(text[0], 0xD83D);
  EXPECT_EQ(text[1], 0xDE00);
  EXPECT_EQ(Utf16ToUtf8(text), emoji);
}

TEST(UtfTest, MalformedUtf8BecomesOneReplacementPerBadSequence) {
  struct Case {
    std::string input;
    std::u16string expected;
  };
  const Case cases[] = {
      {"a\x80"
       "b",
       u"a\uFFFDb"},        // stray continuation byte
      {"\xD0", u"\uFFFD"},  // truncated at the end
      {"\xD0"
       "A",
       u"\uFFFDA"},                                       // truncated before an ASCII letter
      {"\xE2\x82", u"\uFFFD"},                            // three-byte sequence cut short
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // overlong form
      {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},            // overlong three-byte form
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // an encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"\xFF\xFE", u"\uFFFD\uFFFD"},
      {"\xD0\x9F\xD1", u"\u041F\uFFFD"},  // a letter, then half of one
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToUtf16(c.input), c.expected) << testing::PrintToString(c.input);
  }
}

TEST(UtfTest, LoneSurrogatesInUtf16BecomeReplacements) {
  const std::u16string lone = {u'A', char16_t(0xD800), u'B', char16_t(0xDC00)};
  EXPECT_EQ(Utf16ToUtf8(lone),
            "A\xEF\xBF\xBD"
            "B\xEF\xBF\xBD");
  EXPECT_EQ(Utf16ToUtf8(char16_t(0xDBFF)), "\xEF\xBF\xBD");
}

}  // namespace
