#include "SvgRasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstring>

namespace {

// The document's own size in pixels: its width and height, else its view box.
bool DocumentSize(RsvgHandle* handle, double& width, double& height) {
  if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height) && width > 0.0 &&
      height > 0.0) {
    return true;
  }
  gboolean hasWidth = FALSE;
  gboolean hasHeight = FALSE;
  gboolean hasViewBox = FALSE;
  RsvgLength ignoredWidth;
  RsvgLength ignoredHeight;
  RsvgRectangle viewBox;
  rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &ignoredWidth, &hasHeight, &ignoredHeight,
                                       &hasViewBox, &viewBox);
  if (!hasViewBox || viewBox.width <= 0.0 || viewBox.height <= 0.0) return false;
  width = viewBox.width;
  height = viewBox.height;
  return true;
}

std::uint32_t Unpremultiplied(std::uint32_t pixel) {
  const std::uint32_t alpha = pixel >> 24;
  if (alpha == 0) return 0;
  if (alpha == 255) return pixel;
  const auto channel = [alpha](std::uint32_t value) { return (value * 255 + alpha / 2) / alpha; };
  return (alpha << 24) | (channel((pixel >> 16) & 0xff) << 16) |
         (channel((pixel >> 8) & 0xff) << 8) | channel(pixel & 0xff);
}

std::string Message(GError* error) {
  std::string text = error != nullptr ? error->message : "unknown error";
  if (error != nullptr) g_error_free(error);
  return text;
}

}  // namespace

SvgRasterizer::~SvgRasterizer() {
  for (auto& [file, handle] : _handles) g_object_unref(handle);
}

std::variant<RsvgHandle*, std::string> SvgRasterizer::Handle(const std::filesystem::path& file) {
  const auto found = _handles.find(file.string());
  if (found != _handles.end()) return found->second;
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &error);
  if (handle == nullptr) return Message(error);
  _handles.emplace(file.string(), handle);
  return handle;
}

std::variant<Pixels, std::string> SvgRasterizer::Rasterize(const std::filesystem::path& file,
                                                           int width, int height) {
  auto handle = Handle(file);
  if (auto* error = std::get_if<std::string>(&handle)) return *error;
  RsvgHandle* svg = std::get<RsvgHandle*>(handle);
  double documentWidth = 0.0;
  double documentHeight = 0.0;
  if (!DocumentSize(svg, documentWidth, documentHeight)) return "it has no size or view box";

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // A size cairo cannot make (too large, out of memory) gives a surface in an error state, whose
  // data is null.
  if (const cairo_status_t status = cairo_surface_status(surface); status != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return std::string("cairo cannot make a ") + std::to_string(width) + " by " +
           std::to_string(height) + " picture: " + cairo_status_to_string(status);
  }
  cairo_t* cairo = cairo_create(surface);
  cairo_scale(cairo, width / documentWidth, height / documentHeight);
  const RsvgRectangle viewport{0.0, 0.0, documentWidth, documentHeight};
  GError* error = nullptr;
  const bool drawn = rsvg_handle_render_document(svg, cairo, &viewport, &error);
  cairo_destroy(cairo);
  cairo_surface_flush(surface);

  Pixels pixels;
  if (drawn) {
    pixels.width = width;
    pixels.height = height;
    pixels.argb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
      std::uint32_t* row = pixels.argb.data() + static_cast<std::size_t>(y) * width;
      std::memcpy(row, data + static_cast<std::size_t>(y) * stride, sizeof(std::uint32_t) * width);
      for (int x = 0; x < width; ++x) row[x] = Unpremultiplied(row[x]);
    }
  }
  cairo_surface_destroy(surface);
  if (!drawn) return Message(error);
  return pixels;
}
