#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "ArtLibrary.h"
#include "Renderer.h"
#include "TextLayout.h"
#include "Viewport.h"

// Draws the scene on the page's canvas: every image and label handed over in drawing order,
// placed through the viewport in canvas pixels. The page rasterises each sprite at the size it
// is drawn, so the art stays sharp on high-density screens. Labels are laid out here, measured in
// the page's font, and the page draws the lines it is given.
class CanvasRenderer : public platform::IRenderer, private platform::ITextMeasure {
 public:
  // Where the page finds the content folder's files.
  static constexpr std::string_view CONTENTURL = "content/";

  void SetArt(platform::ArtLibrary* art) { _art = art; }
  void SetViewport(const platform::Viewport& viewport) { _viewport = viewport; }
  const platform::Viewport& GetViewport() const { return _viewport; }

  void BeginFrame() override;
  void DrawImage(const platform::Rect& rect, const platform::Image& image) override;
  void DrawText(const platform::Rect& rect, const platform::Text& text, float scale) override;
  void EndFrame() override;

 private:
  const std::string* SpriteFile(const platform::Sprite& sprite);
  float Width(std::string_view utf8, float pixels) override;
  float LineHeight(float pixels) override;
  // The label's lines joined by line breaks, and their size, laid out once per text and box.
  const platform::TextLines& LaidOut(const std::string& text, float pixels, float width,
                                     float height);

  platform::Viewport _viewport;
  platform::ArtLibrary* _art = nullptr;
  std::unordered_map<std::string, std::string> _files;
  std::unordered_map<std::string, platform::TextLines> _layouts;
};
