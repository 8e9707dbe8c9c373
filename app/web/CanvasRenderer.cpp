#include "CanvasRenderer.h"

#include "PageCalls.h"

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
  PageDrawText(pixels.x, pixels.y, pixels.width, pixels.height, text.GetText().c_str(),
               text.FontSize() * scale * _viewport.PixelsPerUnit(), color.r, color.g, color.b,
               color.a, static_cast<int>(text.Alignment()));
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
