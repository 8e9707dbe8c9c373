#include "CanvasRenderer.h"

#include <cmath>

#include "PageCalls.h"

namespace {

// The world scale the label is drawn at (press shrink, punches, growing pop-ups), which the
// engine has already applied to its rectangle.
float DrawnScale(const platform::Rect& rect, const platform::Text& text) {
  const float height = text.GetTransform().Size().y;
  if (height > 0.0f) return rect.height / height;
  return std::fabs(text.GetTransform().LossyScale().y);
}

}  // namespace

void CanvasRenderer::BeginFrame() {
  PageBeginFrame();
}

void CanvasRenderer::DrawImage(const platform::Rect& rect, const platform::Image& image) {
  const Color color = image.GetColor();
  if (color.a <= 0.0f) return;
  const platform::PixelRect pixels = _viewport.ToPixels(rect);
  PageDrawImage(pixels.x, pixels.y, pixels.width, pixels.height, image.GetSprite().path.c_str(),
                color.r, color.g, color.b, color.a, image.FillAmount());
}

void CanvasRenderer::DrawText(const platform::Rect& rect, const platform::Text& text) {
  const Color color = text.GetColor();
  if (color.a <= 0.0f || text.GetText().empty()) return;
  const platform::PixelRect pixels = _viewport.ToPixels(rect);
  PageDrawText(pixels.x, pixels.y, pixels.width, pixels.height, text.GetText().c_str(),
               text.FontSize() * DrawnScale(rect, text) * _viewport.PixelsPerUnit(), color.r, color.g, color.b, color.a,
               static_cast<int>(text.Alignment()));
}

void CanvasRenderer::EndFrame() {
  PageEndFrame();
}
