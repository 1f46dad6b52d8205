#pragma once
// The rasteriser's inner loops over a run of pixels in one row: a colour blended over them, a
// picture's texels copied over them, a picture sampled bilinearly and blended over them. Every
// channel is handled alike (the arithmetic never knows which byte is which) and every way of
// running them gives the same bytes: the portable one (SSE2 where the compiler has it, else one
// pixel at a time) and the wide one (AVX2, eight pixels at a time) where the processor has it.
#include <cstdint>

namespace engine {

// Premultiplied texels, row after row, as a picture is sampled.
struct TexelGrid {
  const std::uint32_t* texels = nullptr;
  int width = 0, height = 0;
  // The outermost rows and columns are clear (a piece's picture): a sample past them is clear.
  bool clearBorder = false;
};

struct PixelRuns {
  // One premultiplied colour of the given alpha over count pixels.
  void (*blend)(std::uint32_t* pixels, int count, std::uint32_t src, std::uint32_t srcAlpha);
  // Premultiplied texels over count pixels, each with its own coverage (alpha at alphaShift).
  void (*over)(std::uint32_t* pixels, const std::uint32_t* texels, int count, int alphaShift);
  // count bilinear samples over the pixels, the texel coordinates in 24.8 fixed point starting at
  // (u, v) and stepped by (du, dv) a pixel.
  void (*sampleOver)(const TexelGrid& grid, int u, int v, int du, int dv, int count, std::uint32_t* pixels,
                     int alphaShift);

  static const PixelRuns& Portable();
  // Null where the processor (or the build's target) has no AVX2.
  static const PixelRuns* Wide();
  // The wide runs where there are, else the portable ones.
  static const PixelRuns& Fastest();
};

constexpr std::uint32_t kLowLanes = 0x00FF00FFu;
constexpr std::uint32_t kHighLanes = 0xFF00FF00u;

// The four bytes of p, each scaled by k / 255 and rounded (two bytes per multiply).
inline std::uint32_t ScaleBytes(std::uint32_t p, std::uint32_t k) {
  std::uint32_t low = (p & kLowLanes) * k + 0x00800080u;
  low = ((low + ((low >> 8) & kLowLanes)) >> 8) & kLowLanes;
  std::uint32_t high = ((p >> 8) & kLowLanes) * k + 0x00800080u;
  high = (high + ((high >> 8) & kLowLanes)) & kHighLanes;
  return low | high;
}

// Premultiplied src over dst.
inline std::uint32_t Over(std::uint32_t dst, std::uint32_t src, std::uint32_t srcAlpha) {
  return src + ScaleBytes(dst, 255 - srcAlpha);
}

// The bilinear sample at (u, v) in 24.8 fixed point: the whole part picks the texel, the low byte
// weighs its neighbour; past the edges the edge texels repeat.
std::uint32_t SampleBilinear(const TexelGrid& grid, int u, int v);

}  // namespace engine
