#pragma once
// Fills backend triangles straight into 32-bit pixels on the CPU: sub-pixel vertex positions,
// pixel-centre sampling with a top-left fill rule (triangles that share an edge cover each pixel
// once, so a translucent shape shows no seams), per-vertex colour, bilinear textures and
// premultiplied "over" blending. It works in whatever byte order the target keeps its channels,
// so a window's framebuffer is drawn into without a conversion pass.
#include "platform/render/pixel_runs.h"
#include "platform/render/render_backend.h"

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace engine {

// Where each channel sits in a 32-bit pixel, as a bit shift (0, 8, 16 or 24). A target without
// alpha still gets the coverage written into its spare byte.
struct PixelLayout {
  int redShift = 0, greenShift = 8, blueShift = 16, alphaShift = 24;  // RGBA bytes in memory

  std::uint32_t Pack(Rgba8 c) const {
    return std::uint32_t{c.r} << redShift | std::uint32_t{c.g} << greenShift | std::uint32_t{c.b} << blueShift |
           std::uint32_t{c.a} << alphaShift;
  }
  Rgba8 Unpack(std::uint32_t p) const {
    return {static_cast<std::uint8_t>(p >> redShift), static_cast<std::uint8_t>(p >> greenShift),
            static_cast<std::uint8_t>(p >> blueShift), static_cast<std::uint8_t>(p >> alphaShift)};
  }
  // The colour with its channels scaled by its alpha, in this layout.
  std::uint32_t PackPremultiplied(Color c) const;
  constexpr bool operator==(const PixelLayout&) const = default;
};

// Rows of pixels owned by someone else.
struct PixelView {
  std::uint32_t* pixels = nullptr;
  int width = 0, height = 0;
  int stride = 0;  // pixels from one row to the next
  PixelLayout layout;
};

// A texture as the rasteriser samples it: premultiplied texels in the target's layout.
class TexelImage {
 public:
  TexelImage(const RgbaImage& image, const PixelLayout& layout);
  int width() const { return width_; }
  int height() const { return height_; }
  const std::uint32_t& At(int x, int y) const { return texels_[static_cast<std::size_t>(y) * width_ + x]; }
  TexelGrid grid() const { return {texels_.data(), width_, height_, clearBorder_}; }
  // Every texel fully covers what it is drawn over.
  bool opaque() const { return opaque_; }
  // The columns first..end-1 of a row hold every texel that is not clear.
  std::pair<int, int> rowSpan(int y) const { return rowSpans_[static_cast<std::size_t>(y)]; }
  // Unique for the life of the process: tells a frame's texture from the one drawn last frame.
  std::uint64_t id() const { return id_; }

 private:
  std::uint64_t id_;
  int width_, height_;
  std::vector<std::uint32_t> texels_;
  std::vector<std::pair<int, int>> rowSpans_;
  bool opaque_ = true;
  bool clearBorder_ = true;
};

class SoftwareRasterizer {
 public:
  // runs: the inner loops it draws with (every choice gives the same bytes).
  explicit SoftwareRasterizer(const PixelRuns& runs = PixelRuns::Fastest()) : runs_(&runs) {}

  // Only rows firstRow..endRow-1 of the target are ever touched (one band of a frame).
  void SetTarget(const PixelView& target, int firstRow = 0, int endRow = 1 << 30);
  const PixelView& target() const { return target_; }
  void SetClip(std::optional<ScreenRect> clip);
  // Every pixel of the rows set to the colour as it is (no blending), whatever the clip.
  void Clear(Color color);
  // The same inside the clip only.
  void Fill(Color color);
  // Index triples into vertices (consecutive triples without indices), as RenderBackend receives.
  void DrawTriangles(std::span<const DrawVertex> vertices, std::span<const int> indices, const TexelImage* texture);

  // A vertex with its position in fixed point.
  struct Point {
    std::int64_t x = 0, y = 0;
    const DrawVertex* vertex = nullptr;
  };

 private:
  void Triangle(const Point& a, const Point& b, const Point& c, const TexelImage* texture);
  // Calls span(row pixels, y, first x, end x, anchor) for every row of the triangle inside the
  // clip, p0 to p2 sorted top to bottom. The anchor is where the row starts inside the target,
  // whatever the clip: values along the row are read there and stepped, so a pixel gets the same
  // bytes however the clip cuts its row (a part of the frame drawn again).
  template <class SpanFn>
  void Scan(const Point& p0, const Point& p1, const Point& p2, SpanFn&& span);

  const PixelRuns* runs_;
  std::vector<Point> points_;
  PixelView target_;
  int firstRow_ = 0, endRow_ = 0;
  std::optional<ScreenRect> clip_;
  int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;
};

}  // namespace engine
