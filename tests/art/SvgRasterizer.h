#pragma once

#include <filesystem>
#include <optional>

#include "RgbaPicture.h"

// The SVG reader the art is checked with: librsvg drawing through cairo, as the window draws it.
class SvgRasterizer {
 public:
  // The file drawn into a width × height picture, or nothing when it cannot be read.
  static std::optional<RgbaPicture> Rasterise(const std::filesystem::path& file, int width,
                                              int height);
  // A PNG file as written by rsvg-convert, or nothing.
  static std::optional<RgbaPicture> ReadPng(const std::filesystem::path& file);
  // The file's own size in its units (its width and height), or nothing.
  static std::optional<std::pair<double, double>> NaturalSize(const std::filesystem::path& file);
};
