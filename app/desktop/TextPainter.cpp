#include "TextPainter.h"

#include <algorithm>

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

TTF_Font* TextPainter::Font(int pixels) {
  const auto found = _fonts.find(pixels);
  if (found != _fonts.end()) return found->second;
  TTF_Font* font = TTF_OpenFont(_fontFile.c_str(), pixels);
  if (font == nullptr) {
    _fontError =
        "Cannot open the font " + _fontFile.string() + ": " + platform::ShownText(TTF_GetError());
    return nullptr;
  }
  _fonts.emplace(pixels, font);
  return font;
}

SDL_Surface* TextPainter::PaintAt(const std::string& utf8, int pixels, int boxWidth,
                                  platform::TextAlignment alignment) {
  TTF_Font* font = Font(pixels);
  if (font == nullptr) return nullptr;
  constexpr SDL_Color WHITE{255, 255, 255, 255};
  int width = 0;
  int height = 0;
  if (TTF_SizeUTF8(font, utf8.c_str(), &width, &height) == 0 && width <= boxWidth) {
    return TTF_RenderUTF8_Blended(font, utf8.c_str(), WHITE);
  }
  TTF_SetFontWrappedAlign(font, WrapAlignment(alignment));
  return TTF_RenderUTF8_Blended_Wrapped(font, BrokenIntoLines(font, utf8, boxWidth).c_str(), WHITE,
                                        0);
}

// Words go on a line while it fits the box; a word wider than the box stands on its own line.
// The breaks replace the spaces, so no line starts or ends with one.
std::string TextPainter::BrokenIntoLines(TTF_Font* font, const std::string& utf8, int boxWidth) {
  std::string lines;
  std::string line;
  std::size_t start = 0;
  while (start <= utf8.size()) {
    std::size_t end = utf8.find_first_of(" \n", start);
    if (end == std::string::npos) end = utf8.size();
    const std::string word = utf8.substr(start, end - start);
    const std::string longer = line.empty() ? word : line + " " + word;
    int width = 0;
    TTF_SizeUTF8(font, longer.c_str(), &width, nullptr);
    if (width > boxWidth && !line.empty()) {
      lines += line + "\n";
      line = word;
    } else {
      line = longer;
    }
    if (end < utf8.size() && utf8[end] == '\n') {
      lines += line + "\n";
      line.clear();
    }
    start = end + 1;
  }
  return lines + line;
}

SDL_Surface* TextPainter::Paint(const std::string& utf8, int pixels, int boxWidth, int boxHeight,
                                platform::TextAlignment alignment) {
  if (utf8.empty()) return nullptr;
  for (int size = pixels;; size = std::max(SMALLESTPIXELS, size * 9 / 10)) {
    SDL_Surface* surface = PaintAt(utf8, size, boxWidth, alignment);
    const bool fits = surface == nullptr || (surface->w <= boxWidth && surface->h <= boxHeight);
    if (fits || size == SMALLESTPIXELS) return surface;
    SDL_FreeSurface(surface);
  }
}
