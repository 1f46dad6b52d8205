#pragma once
// A picture in memory: rows of 8-bit RGBA pixels (straight alpha), top row first. Procedural art,
// glyphs and screenshots all pass through it.
#include "platform/engine/math.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba8&) const = default;
};

Rgba8 ToRgba8(Color color);

class RgbaImage {
 public:
  RgbaImage() = default;
  RgbaImage(int width, int height, Rgba8 fill = {});

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  Rgba8 At(int x, int y) const { return pixels_[Index(x, y)]; }
  void Set(int x, int y, Rgba8 pixel) { pixels_[Index(x, y)] = pixel; }
  const std::uint8_t* bytes() const { return reinterpret_cast<const std::uint8_t*>(pixels_.data()); }
  std::uint8_t* bytes() { return reinterpret_cast<std::uint8_t*>(pixels_.data()); }

  // Writes a PNG file; false (and an error logged) when it cannot.
  bool SavePng(const std::filesystem::path& path) const;
  // Reads a PNG file's bytes; nothing (and an error naming `name` logged) when they are not one.
  static std::optional<RgbaImage> LoadPng(std::string_view bytes, std::string_view name);

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }
  int width_ = 0, height_ = 0;
  std::vector<Rgba8> pixels_;
};

static_assert(sizeof(Rgba8) == 4);

}  // namespace engine
