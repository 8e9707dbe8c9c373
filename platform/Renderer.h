#pragma once

#include <cstddef>
#include <string>

#include "Scene.h"
#include "Ui.h"

namespace platform {

// Design resolution of the game: a phone held upright. Front ends scale it to the window.
inline constexpr float DESIGNWIDTH = 1080.0f;
inline constexpr float DESIGNHEIGHT = 1920.0f;

struct Rect {
  float x = 0.0f;  // left
  float y = 0.0f;  // bottom
  float width = 0.0f;
  float height = 0.0f;
};

// Drawing backend. The engine walks the active objects in drawing order and calls it for every
// image and label, with world rectangles in design units. A label's font size is scaled by
// `scale`, the vertical world scale of its object, so that the text grows and shrinks with its
// rectangle (pop-ups growing, punches, a pressed button).
class IRenderer {
 public:
  virtual ~IRenderer() = default;
  virtual void BeginFrame() = 0;
  virtual void DrawImage(const Rect& rect, const Image& image) = 0;
  virtual void DrawText(const Rect& rect, const Text& text, float scale) = 0;
  virtual void EndFrame() = 0;
};

// Draws nothing; counts the calls.
class HeadlessRenderer : public IRenderer {
 public:
  void BeginFrame() override { images = texts = 0; }
  void DrawImage(const Rect&, const Image&) override { ++images; }
  void DrawText(const Rect&, const Text&, float) override { ++texts; }
  void EndFrame() override {}
  std::size_t images = 0;
  std::size_t texts = 0;
};

// The world rectangle of an object's transform.
Rect WorldRect(const Transform& transform);
// The rectangle of `size` scaled by `worldScale`, centred on `centre`.
Rect RectAround(Vector3 centre, Vector3 worldScale, Vector2 size);

}  // namespace platform
