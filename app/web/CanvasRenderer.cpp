#include "CanvasRenderer.h"

#include <cmath>

#include "PageCalls.h"

namespace {
// As the page spaces lines (painter.js LINEHEIGHT).
constexpr float LINEHEIGHT = 1.2f;
// Layouts kept before the oldest are dropped all at once: far more than one screen's labels.
constexpr std::size_t LAYOUTSKEPT = 512;
}  // namespace

void CanvasRenderer::BeginFrame() {
  const platform::PixelRect area = _viewport.DesignArea();
  PageBeginFrame(area.x, area.y, area.width, area.height);
}

void CanvasRenderer::DrawImage(const platform::Rect& rect, const platform::Image& image) {
  const Color color = image.GetColor();
  if (color.a <= 0.0f) return;
  const platform::PixelRect pixels = _viewport.ToPixels(rect);
  const std::string* file = SpriteFile(image.GetSprite());
  PageDrawImage(pixels.x, pixels.y, pixels.width, pixels.height, file ? file->c_str() : "", color.r,
                color.g, color.b, color.a, image.FillAmount());
}

void CanvasRenderer::DrawText(const platform::Rect& rect, const platform::Text& text, float scale) {
  const Color color = text.GetColor();
  if (color.a <= 0.0f || text.GetText().empty()) return;
  const platform::PixelRect pixels = _viewport.ToPixels(rect);
  // Half-pixel font steps: a growing pop-up makes a few layouts and rasters, not one a frame.
  const float size = std::round(text.FontSize() * scale * _viewport.PixelsPerUnit() * 2.0f) / 2.0f;
  if (size < 1.0f) return;
  const platform::TextLines& lines = LaidOut(text.GetText(), size, pixels.width, pixels.height);
  std::string joined = lines.lines.empty() ? std::string() : lines.lines.front();
  for (std::size_t i = 1; i < lines.lines.size(); ++i) joined += "\n" + lines.lines[i];
  PageDrawText(pixels.x, pixels.y, pixels.width, pixels.height, joined.c_str(), lines.pixels,
               color.r, color.g, color.b, color.a, static_cast<int>(text.Alignment()));
}

float CanvasRenderer::Width(std::string_view utf8, float pixels) {
  return PageMeasureText(std::string(utf8).c_str(), pixels);
}

float CanvasRenderer::LineHeight(float pixels) {
  return pixels * LINEHEIGHT;
}

const platform::TextLines& CanvasRenderer::LaidOut(const std::string& text, float pixels,
                                                   float width, float height) {
  // Whole pixels of box, so that a box moving by fractions keeps its layout. The size in
  // 1/1024 pixels keeps the key to integers, whose formatting is far cheaper than a float's.
  const long boxWidth = std::lround(width);
  const long boxHeight = std::lround(height);
  std::string key = std::to_string(std::lround(pixels * 1024.0f)) + "|" + std::to_string(boxWidth) +
                    "|" + std::to_string(boxHeight) + "|" + text;
  if (const auto found = _layouts.find(key); found != _layouts.end()) return found->second;
  if (_layouts.size() >= LAYOUTSKEPT) _layouts.clear();
  platform::TextLines lines = platform::TextLayout(*this).LayOut(
      text, pixels, static_cast<float>(boxWidth), static_cast<float>(boxHeight));
  return _layouts.emplace(std::move(key), std::move(lines)).first->second;
}

void CanvasRenderer::EndFrame() {
  PageEndFrame();
}

// The file's address relative to the page, asked of the art library once per sprite.
const std::string* CanvasRenderer::SpriteFile(const platform::Sprite& sprite) {
  if (sprite.path.empty()) return nullptr;
  auto found = _files.find(sprite.path);
  if (found == _files.end()) {
    std::optional<std::string> file = _art ? _art->RelativeFile(sprite) : std::nullopt;
    found =
        _files.emplace(sprite.path, file ? std::string(CONTENTURL) + *file : std::string()).first;
  }
  return found->second.empty() ? nullptr : &found->second;
}
