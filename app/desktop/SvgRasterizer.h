#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

typedef struct _RsvgHandle RsvgHandle;

// A picture in memory: rows top to bottom, each pixel 0xAARRGGBB with straight (not
// premultiplied) alpha, as SDL's ARGB8888 textures take it.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;
};

// Draws SVG files with librsvg, which reads what the art uses (`<use>`, CSS classes, masks,
// filters), at exactly the pixel size asked for, the picture stretched to fill it as a UI image
// is. Each file is parsed once.
class SvgRasterizer {
 public:
  SvgRasterizer() = default;
  ~SvgRasterizer();
  SvgRasterizer(const SvgRasterizer&) = delete;
  SvgRasterizer& operator=(const SvgRasterizer&) = delete;

  // The picture, or why it cannot be drawn.
  std::variant<Pixels, std::string> Rasterize(const std::filesystem::path& file, int width,
                                              int height);

 private:
  std::variant<RsvgHandle*, std::string> Handle(const std::filesystem::path& file);

  std::unordered_map<std::string, RsvgHandle*> _handles;
};
