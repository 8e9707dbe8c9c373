#pragma once

#include <filesystem>
#include <optional>

#include "RgbaPicture.h"

// What the window's drawing of the art is checked against: rsvg-convert's PNG files, read with
// cairo, and each file's own size as librsvg reads it.
class ArtReference {
 public:
  // A PNG file as written by rsvg-convert, or nothing.
  static std::optional<RgbaPicture> ReadPng(const std::filesystem::path& file);
  // The file's own size in its units (its width and height), or nothing.
  static std::optional<std::pair<double, double>> NaturalSize(const std::filesystem::path& file);
};
