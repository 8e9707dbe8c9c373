// The UTF-8 and UTF-16 conversions: any bytes read as UTF-8 and as UTF-16 units. What comes out is
// always well formed, valid text survives a round trip unchanged, and every malformed sequence
// turns into U+FFFD rather than into something else.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "Utf.h"

namespace {

using fuzzcheck::Require;

constexpr char16_t REPLACEMENT = 0xFFFD;

bool IsSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDFFF;
}

// Well-formed UTF-8 by the table of RFC 3629, written apart from the converter on purpose.
bool IsWellFormedUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const auto in = [&](std::size_t k, int low, int high) {
      return i + k < text.size() && byte(k) >= low && byte(k) <= high;
    };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    if (lead <= 0x7F) {
      length = 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = in(1, 0x80, 0xBF) ? 2 : 0;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      const int low = lead == 0xE0 ? 0xA0 : 0x80;
      const int high = lead == 0xED ? 0x9F : 0xBF;
      length = in(1, low, high) && in(2, 0x80, 0xBF) ? 3 : 0;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      const int low = lead == 0xF0 ? 0x90 : 0x80;
      const int high = lead == 0xF4 ? 0x8F : 0xBF;
      length = in(1, low, high) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    }
    if (length == 0) return false;
    i += length;
  }
  return true;
}

// No lone surrogate: every high one followed by a low one, every low one after a high one.
bool IsWellFormedUtf16(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit >= 0xDC00 && unit <= 0xDFFF) return false;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
      ++i;
    }
  }
  return true;
}

void CheckUtf8Input(std::string_view bytes) {
  const std::u16string wide = platform::Utf8ToUtf16(bytes);
  Require(IsWellFormedUtf16(wide), "UTF-8 decoding produced a lone surrogate");
  Require(wide.size() <= bytes.size(), "UTF-8 decoding made more units than bytes");
  const std::string back = platform::Utf16ToUtf8(wide);
  Require(IsWellFormedUtf8(back), "UTF-16 encoding produced malformed UTF-8");
  if (IsWellFormedUtf8(bytes)) {
    Require(back == bytes, "well-formed UTF-8 did not survive a round trip");
    Require(wide.find(REPLACEMENT) == std::u16string::npos ||
                bytes.find("\xEF\xBF\xBD") != std::string_view::npos,
            "well-formed UTF-8 decoded with a replacement character");
  } else {
    Require(wide.find(REPLACEMENT) != std::u16string::npos,
            "malformed UTF-8 decoded without a replacement character");
  }
  Require(platform::Utf8ToUtf16(back) == wide, "decoding is not stable after one round trip");
}

void CheckUtf16Input(std::u16string_view units) {
  const std::string narrow = platform::Utf16ToUtf8(units);
  Require(IsWellFormedUtf8(narrow), "UTF-16 encoding produced malformed UTF-8");
  std::u16string expected(units);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const bool pair = expected[i] >= 0xD800 && expected[i] <= 0xDBFF && i + 1 < expected.size() &&
                      expected[i + 1] >= 0xDC00 && expected[i + 1] <= 0xDFFF;
    if (pair) {
      ++i;
    } else if (IsSurrogate(expected[i])) {
      expected[i] = REPLACEMENT;
    }
  }
  Require(platform::Utf8ToUtf16(narrow) == expected,
          "UTF-16 did not survive a round trip with its lone surrogates replaced");
  for (const char16_t unit : units) {
    Require(platform::Utf16ToUtf8(unit) == platform::Utf16ToUtf8(std::u16string_view(&unit, 1)),
            "one letter encodes otherwise than a text of that letter");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckUtf8Input(bytes);
  std::u16string units(size / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  }
  CheckUtf16Input(units);
  return 0;
}
