#include "platform/render/software_rasterizer.h"

#include "platform/render/pixel_runs.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdint>


namespace engine {

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Bytewise a * b / 255, rounded.
inline std::uint32_t MultiplyBytes(std::uint32_t a, std::uint32_t b) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t x = ((a >> shift) & 255u) * ((b >> shift) & 255u) + 128;
    out |= ((x + (x >> 8)) >> 8) << shift;
  }
  return out;
}

// To fixed point with the given fraction bits, rounded, kept well inside an int.
inline int Fixed(float v, int bits) {
  const float scaled = std::clamp(v * static_cast<float>(1 << bits), -1.0e9f, 1.0e9f);
  return static_cast<int>(scaled + (scaled < 0 ? -0.5f : 0.5f));
}

// The colour's premultiplied channels, 0..255, by byte position in the layout.
void Lanes(Color c, const PixelLayout& layout, float out[4]) {
  const float a = Clamp01(c.a);
  out[layout.redShift / 8] = Clamp01(c.r) * a * 255;
  out[layout.greenShift / 8] = Clamp01(c.g) * a * 255;
  out[layout.blueShift / 8] = Clamp01(c.b) * a * 255;
  out[layout.alphaShift / 8] = a * 255;
}

// A value that varies linearly over the triangle: value(x, y) = at0 + dx (x - x0) + dy (y - y0).
struct Plane {
  float at0 = 0, dx = 0, dy = 0;
  float At(float x, float y, Vec2 origin) const { return at0 + dx * (x - origin.x) + dy * (y - origin.y); }
};

struct PlaneBasis {
  Vec2 origin;
  float dx1, dy1, dx2, dy2, det;
  Plane Of(float f0, float f1, float f2) const {
    return {f0, ((f1 - f0) * dy2 - (f2 - f0) * dy1) / det, ((f2 - f0) * dx1 - (f1 - f0) * dx2) / det};
  }
};

// Vertex positions in 16.16 fixed point: every edge and row crossing below is exact integer
// arithmetic, so no float rounding can make neighbours disagree.
constexpr int kFraction = 16;
constexpr std::int64_t kOne = std::int64_t{1} << kFraction, kHalf = kOne / 2;
constexpr float kFarthest = 1 << 20;  // pixels; keeps every product below inside 64 bits

std::int64_t ToFixed(float v) {
  if (!(std::abs(v) < kFarthest)) v = std::isnan(v) ? 0 : std::copysign(kFarthest, v);
  return static_cast<std::int64_t>(std::floor(static_cast<double>(v) * kOne + 0.5));
}

// The first pixel whose centre is at or past a fixed-point coordinate.
inline int FirstPixelFrom(std::int64_t fixed) { return static_cast<int>((fixed + kHalf - 1) >> kFraction); }

bool Before(const SoftwareRasterizer::Point& a, const SoftwareRasterizer::Point& b) {
  return a.y < b.y || (a.y == b.y && a.x < b.x);
}

// Where an edge crosses the centre line of each row. Both triangles on either side of an edge
// build it from the same two points in the same order and step it exactly, so they agree on
// every crossing: each pixel along the edge is covered once.
struct Edge {
  std::int64_t x0, y0, slope;  // slope: fixed-point x per whole y
  Edge(const SoftwareRasterizer::Point& p, const SoftwareRasterizer::Point& q)
      : x0(p.x), y0(p.y), slope(q.y > p.y ? (q.x - p.x) * kOne / (q.y - p.y) : 0) {}
  std::int64_t AtRow(int y) const { return x0 + (((std::int64_t{y} << kFraction) + kHalf - y0) * slope >> kFraction); }
};

std::uint64_t NextTexelImageId() {
  // Identity only: the counter never influences what is drawn.
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

// v moved on by steps of step, kept inside an int.
inline int Stepped(int v, int step, int steps) {
  return static_cast<int>(std::clamp<std::int64_t>(v + std::int64_t{step} * steps, INT32_MIN, INT32_MAX));
}

}  // namespace

std::uint32_t PixelLayout::PackPremultiplied(Color c) const {
  const float a = Clamp01(c.a);
  auto byte = [](float v) { return static_cast<std::uint8_t>(v * 255.0f + 0.5f); };
  return Pack({byte(Clamp01(c.r) * a), byte(Clamp01(c.g) * a), byte(Clamp01(c.b) * a), byte(a)});
}

TexelImage::TexelImage(const RgbaImage& image, const PixelLayout& layout)
    : id_(NextTexelImageId()),
      width_(image.width()),
      height_(image.height()),
      texels_(static_cast<std::size_t>(width_) * height_),
      rowSpans_(static_cast<std::size_t>(height_), {0, 0}) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const Rgba8 c = image.At(x, y);
      if (c.a != 0) {
        auto& [first, end] = rowSpans_[static_cast<std::size_t>(y)];
        if (first == end) first = x;
        end = x + 1;
      }
      auto premultiply = [a = c.a](std::uint8_t v) {
        const std::uint32_t p = std::uint32_t{v} * a + 128;
        return static_cast<std::uint8_t>((p + (p >> 8)) >> 8);
      };
      texels_[static_cast<std::size_t>(y) * width_ + x] = layout.Pack({premultiply(c.r), premultiply(c.g), premultiply(c.b), c.a});
      opaque_ = opaque_ && c.a == 255;
      const bool border = x == 0 || y == 0 || x == width_ - 1 || y == height_ - 1;
      clearBorder_ = clearBorder_ && !(border && c.a != 0);
    }
}

void SoftwareRasterizer::SetTarget(const PixelView& target, int firstRow, int endRow) {
  target_ = target;
  firstRow_ = std::clamp(firstRow, 0, target.height);
  endRow_ = std::clamp(endRow, firstRow_, target.height);
  SetClip(clip_);
}

void SoftwareRasterizer::SetClip(std::optional<ScreenRect> clip) {
  clip_ = clip;
  clipX0_ = 0, clipY0_ = firstRow_, clipX1_ = target_.width, clipY1_ = endRow_;
  if (!clip) return;
  clipX0_ = std::clamp(clip->x, 0, target_.width);
  clipY0_ = std::clamp(clip->y, firstRow_, endRow_);
  clipX1_ = std::clamp(clip->x + std::max(clip->width, 0), clipX0_, target_.width);
  clipY1_ = std::clamp(clip->y + std::max(clip->height, 0), clipY0_, endRow_);
}

void SoftwareRasterizer::Clear(Color color) {
  const std::uint32_t packed = target_.layout.Pack(ToRgba8(color));
  for (int y = firstRow_; y < endRow_; ++y) {
    std::uint32_t* row = target_.pixels + static_cast<std::ptrdiff_t>(y) * target_.stride;
    std::fill(row, row + target_.width, packed);
  }
}

void SoftwareRasterizer::Fill(Color color) {
  const std::uint32_t packed = target_.layout.Pack(ToRgba8(color));
  for (int y = clipY0_; y < clipY1_; ++y) {
    std::uint32_t* row = target_.pixels + static_cast<std::ptrdiff_t>(y) * target_.stride;
    std::fill(row + clipX0_, row + clipX1_, packed);
  }
}

void SoftwareRasterizer::DrawTriangles(std::span<const DrawVertex> vertices, std::span<const int> indices,
                                       const TexelImage* texture) {
  if (!target_.pixels || clipX0_ >= clipX1_ || clipY0_ >= clipY1_) return;
  points_.resize(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i)
    points_[i] = {ToFixed(vertices[i].position.x), ToFixed(vertices[i].position.y), &vertices[i]};
  const int count = static_cast<int>(vertices.size());
  if (indices.empty()) {
    for (int i = 0; i + 2 < count; i += 3) Triangle(points_[i], points_[i + 1], points_[i + 2], texture);
    return;
  }
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (std::min({a, b, c}) < 0 || std::max({a, b, c}) >= count) continue;
    Triangle(points_[a], points_[b], points_[c], texture);
  }
}

template <class SpanFn>
void SoftwareRasterizer::Scan(const Point& p0, const Point& p1, const Point& p2, SpanFn&& span) {
  const int yStart = std::clamp(FirstPixelFrom(p0.y), clipY0_, clipY1_);
  const int yMiddle = std::clamp(FirstPixelFrom(p1.y), clipY0_, clipY1_);
  const int yEnd = std::clamp(FirstPixelFrom(p2.y), clipY0_, clipY1_);
  const Edge longEdge(p0, p2), upper(p0, p1), lower(p1, p2);
  auto half = [&](int from, int to, const Edge& shortEdge) {
    if (from >= to) return;
    std::int64_t xa = longEdge.AtRow(from), xb = shortEdge.AtRow(from);
    for (int y = from; y < to; ++y, xa += longEdge.slope, xb += shortEdge.slope) {
      const int anchor = std::clamp(FirstPixelFrom(std::min(xa, xb)), 0, target_.width);
      const int xs = std::clamp(anchor, clipX0_, clipX1_);
      const int xe = std::clamp(FirstPixelFrom(std::max(xa, xb)), clipX0_, clipX1_);
      if (xs < xe) span(target_.pixels + static_cast<std::ptrdiff_t>(y) * target_.stride, y, xs, xe, anchor);
    }
  };
  half(yStart, yMiddle, upper);
  half(yMiddle, yEnd, lower);
}

void SoftwareRasterizer::Triangle(const Point& a, const Point& b, const Point& c, const TexelImage* texture) {
  const Point* p[3] = {&a, &b, &c};
  if (Before(*p[1], *p[0])) std::swap(p[0], p[1]);
  if (Before(*p[2], *p[1])) std::swap(p[1], p[2]);
  if (Before(*p[1], *p[0])) std::swap(p[0], p[1]);
  const std::int64_t area = (p[1]->x - p[0]->x) * (p[2]->y - p[0]->y) - (p[2]->x - p[0]->x) * (p[1]->y - p[0]->y);
  if (area == 0) return;
  const DrawVertex* v[3] = {p[0]->vertex, p[1]->vertex, p[2]->vertex};
  const bool uniform = v[0]->color == v[1]->color && v[1]->color == v[2]->color;
  const PixelLayout& layout = target_.layout;
  const std::uint32_t flat = layout.PackPremultiplied(v[0]->color);
  const std::uint32_t flatAlpha = (flat >> layout.alphaShift) & 255u;
  if (uniform && flatAlpha == 0) return;

  if (!texture && uniform) {
    if (flatAlpha == 255)
      Scan(*p[0], *p[1], *p[2], [flat](std::uint32_t* row, int, int xs, int xe, int) { std::fill(row + xs, row + xe, flat); });
    else
      Scan(*p[0], *p[1], *p[2],
           [flat, flatAlpha, blend = runs_->blend](std::uint32_t* row, int, int xs, int xe, int) {
             blend(row + xs, xe - xs, flat, flatAlpha);
           });
    return;
  }

  // Varying colour and texture coordinates: planes over the triangle, evaluated at pixel centres.
  const Vec2 q0 = v[0]->position, q1 = v[1]->position, q2 = v[2]->position;
  const PlaneBasis basis{q0, q1.x - q0.x, q1.y - q0.y, q2.x - q0.x, q2.y - q0.y,
                         (q1.x - q0.x) * (q2.y - q0.y) - (q2.x - q0.x) * (q1.y - q0.y)};
  if (basis.det == 0) return;
  Plane colour[4];
  if (!uniform) {
    float lanes[3][4];
    for (int i = 0; i < 3; ++i) Lanes(v[i]->color, layout, lanes[i]);
    for (int k = 0; k < 4; ++k) colour[k] = basis.Of(lanes[0][k], lanes[1][k], lanes[2][k]);
  }
  // Colour lanes in 16.16 fixed point, stepped along a row.
  struct Tint {
    int lane[4] = {}, step[4] = {};
    void Skip(int steps) {
      for (int k = 0; k < 4; ++k) lane[k] = Stepped(lane[k], step[k], steps);
    }
    std::uint32_t Next() {
      std::uint32_t packed = 0;
      for (int k = 0; k < 4; ++k) {
        packed |= static_cast<std::uint32_t>(std::clamp(lane[k] >> 16, 0, 255)) << (8 * k);
        lane[k] += step[k];
      }
      return packed;
    }
  };
  auto tintFrom = [&](float xc, float yc) {
    Tint t;
    for (int k = 0; k < 4; ++k) {
      t.lane[k] = Fixed(colour[k].At(xc, yc, basis.origin), 16) + 32768;
      t.step[k] = Fixed(colour[k].dx, 16);
    }
    return t;
  };
  const int alphaShift = layout.alphaShift;
  auto put = [alphaShift](std::uint32_t& pixel, std::uint32_t src) {
    const std::uint32_t alpha = (src >> alphaShift) & 255u;
    if (alpha == 255)
      pixel = src;
    else if (alpha != 0)
      pixel = Over(pixel, src, alpha);
  };

  if (!texture) {
    Scan(*p[0], *p[1], *p[2], [&](std::uint32_t* row, int y, int xs, int xe, int anchor) {
      Tint tint = tintFrom(static_cast<float>(anchor) + 0.5f, static_cast<float>(y) + 0.5f);
      tint.Skip(xs - anchor);
      for (int x = xs; x < xe; ++x) put(row[x], tint.Next());
    });
    return;
  }

  const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
  const Plane u = basis.Of(v[0]->uv.x * tw - 0.5f, v[1]->uv.x * tw - 0.5f, v[2]->uv.x * tw - 0.5f);
  const Plane w = basis.Of(v[0]->uv.y * th - 0.5f, v[1]->uv.y * th - 0.5f, v[2]->uv.y * th - 0.5f);
  const bool plainTint = uniform && flat == layout.Pack({255, 255, 255, 255});
  const int du = Fixed(u.dx, 8), dv = Fixed(w.dx, 8);
  const int lastColumn = texture->width() - 1, lastRow = texture->height() - 1;
  Scan(*p[0], *p[1], *p[2], [&](std::uint32_t* row, int y, int xs, int xe, int anchor) {
    const float xc = static_cast<float>(anchor) + 0.5f, yc = static_cast<float>(y) + 0.5f;
    int tu = Stepped(Fixed(u.At(xc, yc, basis.origin), 8), du, xs - anchor);
    int tv = Stepped(Fixed(w.At(xc, yc, basis.origin), 8), dv, xs - anchor);
    Tint tint = uniform ? Tint{} : tintFrom(xc, yc);
    tint.Skip(xs - anchor);
    // Texels that land on pixels one to one (glyphs, unscaled sprites) need no filtering.
    const bool oneToOne = du == 256 && dv == 0 && (tu & 255) == 0 && (tv & 255) == 0;
    const std::uint32_t* texelRow = &texture->At(0, std::clamp(tv >> 8, 0, lastRow));
    // An opaque picture copied as it is (a backdrop): a plain copy, as fast as a clear.
    if (oneToOne && plainTint && (tu >> 8) >= 0 && (tu >> 8) + (xe - xs) <= lastColumn + 1) {
      const int column = tu >> 8, texelY = std::clamp(tv >> 8, 0, lastRow);
      // A part of the frame crosses a large picture's rows far apart in memory: the texels two
      // rows down are fetched while this row is drawn.
      if (texelY + 2 <= lastRow)
        for (int x = column; x < column + (xe - xs); x += 16) __builtin_prefetch(&texture->At(x, texelY + 2));
      if (texture->opaque()) {
        std::copy(texelRow + column, texelRow + column + (xe - xs), row + xs);
        return;
      }
      // Only the part of the row that is not clear.
      const auto [first, end] = texture->rowSpan(texelY);
      const int from = std::max(column, first), to = std::min(column + (xe - xs), end);
      if (from < to) runs_->over(row + xs + (from - column), texelRow + from, to - from, alphaShift);
      return;
    }
    if (plainTint && !oneToOne) {
      // A picture turned or moved by a fraction of a pixel (a piece of the board).
      runs_->sampleOver(texture->grid(), tu, tv, du, dv, xe - xs, row + xs, alphaShift);
      return;
    }
    for (int x = xs; x < xe; ++x, tu += du, tv += dv) {
      std::uint32_t src = oneToOne ? texelRow[std::clamp(tu >> 8, 0, lastColumn)] : SampleBilinear(texture->grid(), tu, tv);
      if (!uniform)
        src = MultiplyBytes(src, tint.Next());
      else if (!plainTint)
        src = MultiplyBytes(src, flat);
      put(row[x], src);
    }
  });
}

}  // namespace engine
