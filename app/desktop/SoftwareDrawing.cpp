#include "SoftwareDrawing.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <system_error>

namespace {

// How Mesa names its rasterizers that run on the processor.
constexpr std::string_view SOFTWARENAMES[] = {"llvmpipe", "softpipe", "software rasterizer",
                                              "swrast"};

bool StartsWith(const std::string& name, std::string_view prefix) {
  return name.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

bool SoftwareDrawing::NoGraphicsDevice(const std::filesystem::path& devices) {
  std::error_code error;
  if (std::filesystem::exists(devices / "nvidia0", error)) return false;
  for (std::filesystem::directory_iterator entry(devices / "dri", error), end;
       !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (StartsWith(name, "card") || StartsWith(name, "renderD")) return false;
  }
  return true;
}

bool SoftwareDrawing::IsSoftwareOpenGl(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char letter) { return static_cast<char>(std::tolower(letter)); });
  return std::any_of(
      std::begin(SOFTWARENAMES), std::end(SOFTWARENAMES),
      [&](std::string_view known) { return lower.find(known) != std::string::npos; });
}

std::string SoftwareDrawing::OpenGlName(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
    return {};
  // The renderer's context is current once it is made.
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* name = getString != nullptr ? getString(GL_RENDERER) : nullptr;
  return name != nullptr ? reinterpret_cast<const char*>(name) : "";
}

bool SoftwareDrawing::WindowHasOwnSurface() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "x11") == 0;
}

void SoftwareDrawing::UseWindowSurface() {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}
