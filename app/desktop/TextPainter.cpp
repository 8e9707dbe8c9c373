#include "TextPainter.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "Assets.h"

namespace {

int WrapAlignment(platform::TextAlignment alignment) {
  switch (alignment) {
    case platform::TextAlignment::Left:
      return TTF_WRAPPED_ALIGN_LEFT;
    case platform::TextAlignment::Right:
      return TTF_WRAPPED_ALIGN_RIGHT;
    case platform::TextAlignment::Center:
      break;
  }
  return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

TextPainter::~TextPainter() {
  for (auto& [pixels, font] : _fonts) TTF_CloseFont(font);
}

TTF_Font* TextPainter::Font(float pixels) {
  const int whole = std::max(1, static_cast<int>(std::lround(pixels)));
  const auto found = _fonts.find(whole);
  if (found != _fonts.end()) return found->second;
  TTF_Font* font = TTF_OpenFont(_fontFile.c_str(), whole);
  if (font == nullptr) {
    _fontError =
        "Cannot open the font " + _fontFile.string() + ": " + platform::ShownText(TTF_GetError());
    return nullptr;
  }
  _fonts.emplace(whole, font);
  return font;
}

float TextPainter::Width(std::string_view utf8, float pixels) {
  TTF_Font* font = Font(pixels);
  int width = 0;
  if (font != nullptr) TTF_SizeUTF8(font, std::string(utf8).c_str(), &width, nullptr);
  return static_cast<float>(width);
}

float TextPainter::LineHeight(float pixels) {
  TTF_Font* font = Font(pixels);
  return font != nullptr ? static_cast<float>(TTF_FontLineSkip(font)) : pixels;
}

SDL_Surface* TextPainter::Paint(const std::string& utf8, int pixels, int boxWidth, int boxHeight,
                                platform::TextAlignment alignment) {
  if (utf8.empty()) return nullptr;
  if (Font(static_cast<float>(pixels)) == nullptr) return nullptr;
  const platform::TextLines laidOut = platform::TextLayout(*this).LayOut(
      utf8, static_cast<float>(pixels), static_cast<float>(boxWidth),
      static_cast<float>(boxHeight));
  TTF_Font* font = Font(laidOut.pixels);
  if (font == nullptr) return nullptr;
  constexpr SDL_Color WHITE{255, 255, 255, 255};
  if (laidOut.lines.size() == 1) {
    return TTF_RenderUTF8_Blended(font, laidOut.lines.front().c_str(), WHITE);
  }
  std::string lines = laidOut.lines.front();
  for (std::size_t i = 1; i < laidOut.lines.size(); ++i) lines += "\n" + laidOut.lines[i];
  // Broken already: SDL_ttf only breaks at the line breaks.
  TTF_SetFontWrappedAlign(font, WrapAlignment(alignment));
  return TTF_RenderUTF8_Blended_Wrapped(font, lines.c_str(), WHITE, 0);
}
