#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>

#include "Ui.h"

// Labels drawn with SDL_ttf in DejaVu Sans, which has the Latin and Cyrillic letters: white, so
// that a label's colour can tint the texture. A text wider than its box wraps at word breaks,
// aligned as the label says; when even that does not fit the box, the font shrinks until it does.
class TextPainter {
 public:
  static constexpr const char* FONTFILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr int SMALLESTPIXELS = 6;

  explicit TextPainter(std::filesystem::path fontFile = FONTFILE)
      : _fontFile(std::move(fontFile)) {}
  ~TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  // The label's picture for a box of boxWidth × boxHeight pixels at a font of `pixels`, or
  // nullptr (empty text, or no font: logged once by the caller through FontError).
  SDL_Surface* Paint(const std::string& utf8, int pixels, int boxWidth, int boxHeight,
                     platform::TextAlignment alignment);
  const std::string& FontError() const { return _fontError; }

 private:
  TTF_Font* Font(int pixels);
  SDL_Surface* PaintAt(const std::string& utf8, int pixels, int boxWidth,
                       platform::TextAlignment alignment);
  static std::string BrokenIntoLines(TTF_Font* font, const std::string& utf8, int boxWidth);

  std::filesystem::path _fontFile;
  std::map<int, TTF_Font*> _fonts;
  std::string _fontError;
};
