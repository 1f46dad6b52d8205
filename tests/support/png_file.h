#pragma once
// Reads a PNG the game wrote back into pixels, so tests can probe what was drawn.
#include <SDL2/SDL_image.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>

#include "platform/render/rgba_image.h"

namespace testsupport {

inline std::optional<engine::RgbaImage> LoadPng(const std::filesystem::path& file) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return std::nullopt;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return std::nullopt;
  engine::RgbaImage image(rgba->w, rgba->h);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(image.bytes() + static_cast<std::size_t>(y) * rgba->w * 4,
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace testsupport
