#pragma once

#include "Renderer.h"
#include "Viewport.h"

// Draws the scene on the page's canvas: every image and label handed over in drawing order,
// placed through the viewport in canvas pixels. The page rasterises each sprite at the size it
// is drawn, so the art stays sharp on high-density screens.
class CanvasRenderer : public platform::IRenderer {
 public:
  void SetViewport(const platform::Viewport& viewport) { _viewport = viewport; }
  const platform::Viewport& GetViewport() const { return _viewport; }

  void BeginFrame() override;
  void DrawImage(const platform::Rect& rect, const platform::Image& image) override;
  void DrawText(const platform::Rect& rect, const platform::Text& text) override;
  void EndFrame() override;

 private:
  platform::Viewport _viewport;
};
