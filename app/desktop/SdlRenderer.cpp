#include "SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "Log.h"

namespace {

Uint8 Channel(float value) {
  return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Whole pixels, the edges rounded, so neighbouring rectangles meet without gaps or overlaps.
SDL_Rect Snapped(const platform::PixelRect& area) {
  const int left = static_cast<int>(std::lround(area.x));
  const int top = static_cast<int>(std::lround(area.y));
  const int right = static_cast<int>(std::lround(area.x + area.width));
  const int bottom = static_cast<int>(std::lround(area.y + area.height));
  return {left, top, right - left, bottom - top};
}

SDL_Texture* Upload(SDL_Renderer* renderer, SDL_Surface* surface) {
  if (surface == nullptr) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
  if (texture != nullptr) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

void Tint(SDL_Texture* texture, Color color) {
  SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
  SDL_SetTextureAlphaMod(texture, Channel(color.a));
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const platform::Viewport& viewport,
                         const platform::AssetDatabase& assets, platform::ILog* log, bool present)
    : _renderer(renderer),
      _viewport(viewport),
      _assets(assets),
      _log(log),
      _present(present),
      _art(assets, log) {
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::BeginFrame() {
  SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
  SDL_RenderClear(_renderer);
}

void SdlRenderer::EndFrame() {
  _cache.EndFrame();
  if (_present) SDL_RenderPresent(_renderer);
}

void SdlRenderer::DrawImage(const platform::Rect& rect, const platform::Image& image) {
  const Color color = image.GetColor();
  const SDL_Rect area = Snapped(_viewport.ToPixels(rect));
  if (color.a <= 0.0f || area.w <= 0 || area.h <= 0 || image.FillAmount() <= 0.0f) return;
  // A bar: the left part of the picture at its full size.
  SDL_Rect shown = area;
  shown.w = static_cast<int>(std::lround(area.w * image.FillAmount()));
  if (shown.w <= 0) return;

  const auto& file = _art.FileFor(image.GetSprite());
  if (!file) return FillRect(shown, color);
  const std::string& path = image.GetSprite().path;
  _name.assign("s").append(path);
  const auto kept = _cache.Get(_name, {area.w, area.h},
                               [&] { return SpriteTexture(*file, path, area.w, area.h); });
  if (!kept) return FillRect(shown, color);
  // A stand-in made for another size is cut in the same proportion.
  const SDL_Rect source{0, 0,
                        static_cast<int>(std::lround(kept->size.first * double(shown.w) / area.w)),
                        kept->size.second};
  Tint(kept->texture, color);
  SDL_RenderCopy(_renderer, kept->texture, &source, &shown);
}

void SdlRenderer::DrawText(const platform::Rect& rect, const platform::Text& text, float scale) {
  const Color color = text.GetColor();
  const SDL_Rect box = Snapped(_viewport.ToPixels(rect));
  const int pixels =
      static_cast<int>(std::lround(text.FontSize() * scale * _viewport.PixelsPerUnit()));
  if (color.a <= 0.0f || text.GetText().empty() || pixels < 1 || box.w <= 0 || box.h <= 0) return;
  _name.assign("t").append(1, static_cast<char>('0' + static_cast<int>(text.Alignment())));
  _name.append(text.GetText());
  const auto kept =
      _cache.Get(_name, {pixels, box.w}, [&] { return TextTexture(text, pixels, box.w, box.h); });
  if (!kept) return;
  int width = 0;
  int height = 0;
  SDL_QueryTexture(kept->texture, nullptr, nullptr, &width, &height);
  // A stand-in made at another font size is scaled to this one.
  const double ratio = double(pixels) / kept->size.first;
  width = static_cast<int>(std::lround(width * ratio));
  height = static_cast<int>(std::lround(height * ratio));
  int x = box.x + (box.w - width) / 2;
  if (text.Alignment() == platform::TextAlignment::Left) x = box.x;
  if (text.Alignment() == platform::TextAlignment::Right) x = box.x + box.w - width;
  const SDL_Rect shown{x, box.y + (box.h - height) / 2, width, height};
  Tint(kept->texture, color);
  SDL_RenderCopy(_renderer, kept->texture, nullptr, &shown);
}

SDL_Texture* SdlRenderer::SpriteTexture(const std::filesystem::path& file, const std::string& path,
                                        int width, int height) {
  auto drawn = _svg.Rasterize(file, width, height);
  if (auto* error = std::get_if<std::string>(&drawn)) {
    ReportOnce(_assets.ShownFile(path, platform::ArtLibrary::ARTEXTENSION) + ": cannot be drawn (" +
               *error + "); drawn as a plain rectangle");
    return nullptr;
  }
  Pixels& pixels = std::get<Pixels>(drawn);
  SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, pixels.width, pixels.height);
  if (texture == nullptr) return nullptr;
  SDL_UpdateTexture(texture, nullptr, pixels.argb.data(), pixels.width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

SDL_Texture* SdlRenderer::TextTexture(const platform::Text& text, int pixels, int boxWidth,
                                      int boxHeight) {
  SDL_Surface* surface =
      _painter.Paint(text.GetText(), pixels, boxWidth, boxHeight, text.Alignment());
  if (surface == nullptr && !_painter.FontError().empty()) ReportOnce(_painter.FontError());
  return Upload(_renderer, surface);
}

void SdlRenderer::FillRect(const SDL_Rect& area, Color color) {
  SDL_SetRenderDrawColor(_renderer, Channel(color.r), Channel(color.g), Channel(color.b),
                         Channel(color.a));
  SDL_RenderFillRect(_renderer, &area);
}

void SdlRenderer::ReportOnce(const std::string& line) {
  if (_reported.insert(line).second) platform::LogTo(_log, line);
}
