#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A picture in straight (not premultiplied) RGBA, 8 bits a channel, rows top to bottom.
struct RgbaPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  std::size_t OpaquePixels() const;  // pixels with any coverage at all
  // How far apart two pictures of one size are: the share of pixels whose colour (weighted by
  // coverage) or coverage differs by more than `tolerance` out of 255.
  double DifferingShare(const RgbaPicture& other, int tolerance) const;
};
