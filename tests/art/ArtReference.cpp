#include "ArtReference.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <memory>

namespace {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

struct HandleDeleter {
  void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
using Handle = std::unique_ptr<RsvgHandle, HandleDeleter>;

// Cairo keeps premultiplied ARGB in native-endian words; the picture is straight RGBA bytes.
RgbaPicture FromSurface(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  RgbaPicture picture;
  picture.width = cairo_image_surface_get_width(surface);
  picture.height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height * 4);
  for (int y = 0; y < picture.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < picture.width; ++x) {
      const std::uint32_t argb = row[x];
      const unsigned alpha = argb >> 24;
      std::uint8_t* out = &picture.pixels[(static_cast<std::size_t>(y) * picture.width + x) * 4];
      for (int channel = 0; channel < 3; ++channel) {
        const unsigned premultiplied = (argb >> (16 - 8 * channel)) & 0xFFu;
        out[channel] =
            alpha == 0 ? 0 : static_cast<std::uint8_t>((premultiplied * 255 + alpha / 2) / alpha);
      }
      out[3] = static_cast<std::uint8_t>(alpha);
    }
  }
  return picture;
}

Handle Open(const std::filesystem::path& file) {
  GError* error = nullptr;
  Handle handle(rsvg_handle_new_from_file(file.c_str(), &error));
  if (error != nullptr) g_error_free(error);
  return handle;
}

}  // namespace

std::optional<RgbaPicture> ArtReference::ReadPng(const std::filesystem::path& file) {
  Surface surface(cairo_image_surface_create_from_png(file.c_str()));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  if (cairo_image_surface_get_format(surface.get()) != CAIRO_FORMAT_ARGB32) {
    Surface converted(cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
                                                 cairo_image_surface_get_width(surface.get()),
                                                 cairo_image_surface_get_height(surface.get())));
    cairo_t* cairo = cairo_create(converted.get());
    cairo_set_source_surface(cairo, surface.get(), 0.0, 0.0);
    cairo_paint(cairo);
    cairo_destroy(cairo);
    return FromSurface(converted.get());
  }
  return FromSurface(surface.get());
}

std::optional<std::pair<double, double>> ArtReference::NaturalSize(
    const std::filesystem::path& file) {
  Handle handle = Open(file);
  double width = 0.0;
  double height = 0.0;
  if (!handle || !rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &width, &height)) {
    return std::nullopt;
  }
  return std::make_pair(width, height);
}
