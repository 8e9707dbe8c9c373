#include "DesktopWindow.h"

#include <SDL_ttf.h>
#include <cairo.h>

#include <algorithm>
#include <variant>
#include <vector>

#include "ArtLibrary.h"
#include "SdlRenderer.h"
#include "SoftwareDrawing.h"
#include "SvgRasterizer.h"

namespace {

constexpr int ICONPIXELS = 64;
// Of the screen's usable height, so that the title bar and a panel still fit.
constexpr float SCREENSHARE = 0.9f;
constexpr int FALLBACKHEIGHT = 960;

// A window of the design's proportions, as tall as fits the screen's usable area.
SDL_Point FittingSize() {
  SDL_Rect usable{0, 0, 0, 0};
  int height = FALLBACKHEIGHT;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
    height = static_cast<int>(usable.h * SCREENSHARE);
    height = std::min(height, static_cast<int>(usable.w * SCREENSHARE * 16.0f / 9.0f));
  }
  return {height * 9 / 16, height};
}

}  // namespace

SdlLibraries::SdlLibraries(const std::string& videoDriver) {
  if (!videoDriver.empty())
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, videoDriver.c_str(), SDL_HINT_OVERRIDE);
  // A touch is the game's pointer already; mouse events made from it would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    _error = SDL_GetError();
    return;
  }
  if (TTF_Init() != 0) {
    _error = TTF_GetError();
    SDL_Quit();
    return;
  }
  _ok = true;
}

SdlLibraries::~SdlLibraries() {
  if (!_ok) return;
  TTF_Quit();
  SDL_Quit();
}

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const Options& options, std::string& error) {
  SDL_Point size{options.width, options.height};
  if (size.x <= 0 || size.y <= 0) size = FittingSize();
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  SDL_Window* window = SDL_CreateWindow(TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        size.x, size.y, flags);
  if (window == nullptr) {
    error = std::string("Cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, 180, 320);
  // Only where the window has a surface of its own does drawing in software leave OpenGL out.
  const bool ownSurface = SoftwareDrawing::WindowHasOwnSurface();
  SDL_Renderer* renderer = nullptr;
  if (!options.hidden && !(ownSurface && SoftwareDrawing::NoGraphicsDevice())) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  }
  if (renderer != nullptr && ownSurface &&
      SoftwareDrawing::IsSoftwareOpenGl(SoftwareDrawing::OpenGlName(renderer))) {
    SDL_DestroyRenderer(renderer);
    renderer = nullptr;
  }
  // Screenshots, and machines whose OpenGL is drawn by the processor or missing, draw in software.
  if (renderer == nullptr) {
    if (ownSurface) SoftwareDrawing::UseWindowSurface();
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer == nullptr) {
    error = std::string("Cannot draw in the window: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    return nullptr;
  }
  return std::unique_ptr<DesktopWindow>(new DesktopWindow(window, renderer, options.hidden));
}

DesktopWindow::DesktopWindow(SDL_Window* window, SDL_Renderer* renderer, bool hidden)
    : _window(window), _renderer(renderer), _hidden(hidden) {
  UpdateViewport();
}

DesktopWindow::~DesktopWindow() {
  SDL_DestroyRenderer(_renderer);
  SDL_DestroyWindow(_window);
}

void DesktopWindow::UpdateViewport() {
  int windowWidth = 0;
  int windowHeight = 0;
  int pixelWidth = 0;
  int pixelHeight = 0;
  SDL_GetWindowSize(_window, &windowWidth, &windowHeight);
  SDL_GetRendererOutputSize(_renderer, &pixelWidth, &pixelHeight);
  _viewport.Resize({float(windowWidth), float(windowHeight)},
                   {float(pixelWidth), float(pixelHeight)});
}

double DesktopWindow::RefreshSeconds() const {
  SDL_DisplayMode mode;
  const int display = std::max(SDL_GetWindowDisplayIndex(_window), 0);
  if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
    return 1.0 / mode.refresh_rate;
  }
  return 1.0 / 60.0;
}

std::unique_ptr<platform::IRenderer> DesktopWindow::MakeRenderer(
    const platform::AssetDatabase& assets, platform::ILog* log) {
  return std::make_unique<SdlRenderer>(_renderer, _viewport, assets, log, !_hidden);
}

void DesktopWindow::SetIcon(const platform::AssetDatabase& assets) {
  platform::ArtLibrary art(assets);
  const auto& file = art.FileFor({ICONSPRITE});
  if (!file) return;
  SvgRasterizer svg;
  auto drawn = svg.Rasterize(*file, ICONPIXELS, ICONPIXELS);
  auto* pixels = std::get_if<Pixels>(&drawn);
  if (pixels == nullptr) return;
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels->argb.data(), pixels->width, pixels->height, 32,
                                         pixels->width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(_window, icon);
  SDL_FreeSurface(icon);
}

std::string DesktopWindow::WritePng(const std::filesystem::path& file) const {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(_renderer, &width, &height);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_surface_flush(surface);
  // Both are 32-bit 0xAARRGGBB rows from the top, so the rows copy as they are.
  const int read = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                        cairo_image_surface_get_data(surface),
                                        cairo_image_surface_get_stride(surface));
  cairo_surface_mark_dirty(surface);
  std::string error;
  if (read != 0) {
    error = std::string("cannot read the frame: ") + SDL_GetError();
  } else if (cairo_surface_write_to_png(surface, file.c_str()) != CAIRO_STATUS_SUCCESS) {
    error = "cannot write " + file.string();
  }
  cairo_surface_destroy(surface);
  return error;
}
