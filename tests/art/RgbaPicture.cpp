#include "RgbaPicture.h"

#include <algorithm>
#include <cstdlib>

namespace {
// Colour counts only as far as the pixel is covered: a transparent pixel's colour is invisible.
int Visible(const std::uint8_t* pixel, int channel) {
  return pixel[channel] * pixel[3] / 255;
}
}  // namespace

std::size_t RgbaPicture::OpaquePixels() const {
  std::size_t count = 0;
  for (std::size_t i = 3; i < pixels.size(); i += 4) count += pixels[i] != 0 ? 1 : 0;
  return count;
}

double RgbaPicture::DifferingShare(const RgbaPicture& other, int tolerance) const {
  if (width != other.width || height != other.height || pixels.size() != other.pixels.size() ||
      pixels.empty()) {
    return 1.0;
  }
  std::size_t differing = 0;
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    const std::uint8_t* a = &pixels[i];
    const std::uint8_t* b = &other.pixels[i];
    int worst = std::abs(a[3] - b[3]);
    for (int channel = 0; channel < 3; ++channel) {
      worst = std::max(worst, std::abs(Visible(a, channel) - Visible(b, channel)));
    }
    differing += worst > tolerance ? 1 : 0;
  }
  return static_cast<double>(differing) / static_cast<double>(pixels.size() / 4);
}
