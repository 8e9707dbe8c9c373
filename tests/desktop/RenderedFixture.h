#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "Assets.h"
#include "DesktopWindow.h"
#include "Engine.h"
#include "Renderer.h"
#include "SdlRenderer.h"
#include "Viewport.h"

// Drawn frames read back from a hidden window of SDL's dummy video driver, and what tests look for
// in chosen regions of them. Art comes from the fixture set, where the game's own is not drawn.
namespace rendered {

inline SdlLibraries& Sdl() {
  static SdlLibraries libraries("dummy");
  return libraries;
}

inline std::filesystem::path FixtureArt() {
  return std::filesystem::path(CRYPTOPHRASE_TEST_FIXTURES) / "art";
}

// A region of a frame in whole pixels.
struct Region {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
  float Luminance() const { return (0.3f * r + 0.59f * g + 0.11f * b) / 255.0f; }
};

class Picture {
 public:
  Picture() = default;
  Picture(int width, int height)
      : _width(width), _height(height), _pixels(std::size_t(width) * height) {}

  static Picture Read(SDL_Renderer* renderer) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    Picture picture(width, height);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, picture._pixels.data(),
                         width * 4);
    return picture;
  }

  int Width() const { return _width; }
  int Height() const { return _height; }
  Rgb At(int x, int y) const {
    const std::uint32_t pixel = _pixels[std::size_t(y) * _width + x];
    return {int((pixel >> 16) & 0xff), int((pixel >> 8) & 0xff), int(pixel & 0xff)};
  }
  Rgb Centre(const Region& region) const {
    return At(region.x + region.width / 2, region.y + region.height / 2);
  }
  // Pixels of the region darker than `luminance`.
  int Dark(const Region& region, float luminance = 0.5f) const {
    int count = 0;
    ForEach(region, [&](int x, int y) { count += At(x, y).Luminance() < luminance; });
    return count;
  }
  float DarkestLuminance(const Region& region) const {
    float darkest = 1.0f;
    ForEach(region, [&](int x, int y) { darkest = std::min(darkest, At(x, y).Luminance()); });
    return darkest;
  }
  // The pixels that differ from another frame of the same size.
  std::vector<SDL_Point> Differences(const Picture& other) const {
    std::vector<SDL_Point> points;
    for (int y = 0; y < _height; ++y) {
      for (int x = 0; x < _width; ++x) {
        if (_pixels[std::size_t(y) * _width + x] != other._pixels[std::size_t(y) * _width + x])
          points.push_back({x, y});
      }
    }
    return points;
  }

  template <class F>
  void ForEach(const Region& region, F&& visit) const {
    for (int y = std::max(region.y, 0); y < std::min(region.y + region.height, _height); ++y) {
      for (int x = std::max(region.x, 0); x < std::min(region.x + region.width, _width); ++x)
        visit(x, y);
    }
  }

 private:
  int _width = 0;
  int _height = 0;
  std::vector<std::uint32_t> _pixels;
};

// A hidden window and a renderer for an engine's parts that draws into it.
class RenderedWindow {
 public:
  // Art from `art`: the fixture set unless a test draws the game's own.
  RenderedWindow(int width, int height, std::filesystem::path art = FixtureArt())
      : _art(std::move(art)) {
    std::string error;
    EXPECT_TRUE(Sdl().Ok()) << Sdl().Error();
    _window = DesktopWindow::Open({width, height, true}, error);
    EXPECT_NE(_window, nullptr) << error;
  }

  // Log lines to the engine's log.
  void Install(platform::EngineParts& parts) {
    parts.renderer = std::make_unique<SdlRenderer>(_window->Renderer(), _window->GetViewport(),
                                                   _art, parts.log.get(), false);
  }

  Picture Shot() const { return Picture::Read(_window->Renderer()); }
  Region RegionOf(const platform::Rect& design) const {
    const platform::PixelRect area = _window->GetViewport().ToPixels(design);
    const int left = int(std::lround(area.x));
    const int top = int(std::lround(area.y));
    return {left, top, int(std::lround(area.x + area.width)) - left,
            int(std::lround(area.y + area.height)) - top};
  }
  Region RegionOf(const platform::Transform& transform) const {
    return RegionOf(platform::WorldRect(transform));
  }
  float PixelsPerUnit() const { return _window->GetViewport().PixelsPerUnit(); }

 private:
  platform::AssetDatabase _art;
  std::unique_ptr<DesktopWindow> _window;
};

}  // namespace rendered
