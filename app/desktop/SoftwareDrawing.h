#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>
#include <string_view>

// Whether the window draws with SDL's own software renderer rather than through OpenGL. Where the
// only OpenGL is Mesa's software rasterizer (llvmpipe, softpipe), SDL's software renderer draws
// this 2D game the same for far less: no GL libraries loaded, no LLVM compiling shaders, which
// are most of the window's start-up and memory there. A graphics card keeps OpenGL.
class SoftwareDrawing {
 public:
  // No graphics device at all: no DRM node under `devices`/dri, no NVIDIA device; OpenGL could
  // only be drawn in software.
  static bool NoGraphicsDevice(const std::filesystem::path& devices = "/dev");
  // Whether an OpenGL renderer's name (its GL_RENDERER) is a software rasterizer.
  static bool IsSoftwareOpenGl(std::string_view name);
  // The GL_RENDERER of an OpenGL renderer's context; empty for any other renderer.
  static std::string OpenGlName(SDL_Renderer* renderer);
  // Whether the video driver gives a window a surface of its own to draw into (X11 does; SDL's
  // Wayland driver has only an OpenGL texture standing for one).
  static bool WindowHasOwnSurface();
  // Has the window's surface drawn straight, not through an OpenGL texture (SDL's default).
  static void UseWindowSurface();
};
