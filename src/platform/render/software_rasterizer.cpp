#include "platform/render/software_rasterizer.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

constexpr std::uint32_t kLowLanes = 0x00FF00FFu;
constexpr std::uint32_t kHighLanes = 0xFF00FF00u;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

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

// One premultiplied colour over a run of pixels (translucent plates, shadows), four at a time
// where SSE2 is there; the same arithmetic as Over, so both give the same bytes.
void BlendRun(std::uint32_t* pixels, int count, std::uint32_t src, std::uint32_t srcAlpha) {
  const std::uint32_t keep = 255 - srcAlpha;
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i scale = _mm_set1_epi16(static_cast<short>(keep));
  const __m128i half = _mm_set1_epi16(128);
  const __m128i colour = _mm_set1_epi32(static_cast<int>(src));
  auto scaled = [&](__m128i wide) {
    wide = _mm_add_epi16(_mm_mullo_epi16(wide, scale), half);
    return _mm_srli_epi16(_mm_add_epi16(wide, _mm_srli_epi16(wide, 8)), 8);
  };
  for (; i + 4 <= count; i += 4) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
    const __m128i kept = _mm_packus_epi16(scaled(_mm_unpacklo_epi8(p, zero)), scaled(_mm_unpackhi_epi8(p, zero)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), _mm_add_epi8(kept, colour));
  }
#endif
  for (; i < count; ++i) pixels[i] = src + ScaleBytes(pixels[i], keep);
}

// Premultiplied texels over a run of pixels, each with its own coverage (a picture copied texel
// for texel), four at a time where SSE2 is there; the same arithmetic as Over.
template <int AlphaLane>
void OverRunIn(std::uint32_t* pixels, const std::uint32_t* texels, int count) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi16(255);
  const __m128i half = _mm_set1_epi16(128);
  constexpr int kSpread = AlphaLane * 0x55;  // the alpha lane into all four lanes of a pixel
  auto kept = [&](__m128i dst, __m128i src) {
    const __m128i keep = _mm_sub_epi16(full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, kSpread), kSpread));
    const __m128i wide = _mm_add_epi16(_mm_mullo_epi16(dst, keep), half);
    return _mm_srli_epi16(_mm_add_epi16(wide, _mm_srli_epi16(wide, 8)), 8);
  };
  for (; i + 4 <= count; i += 4) {
    const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i));
    const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
    const __m128i low = kept(_mm_unpacklo_epi8(dst, zero), _mm_unpacklo_epi8(src, zero));
    const __m128i high = kept(_mm_unpackhi_epi8(dst, zero), _mm_unpackhi_epi8(src, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), _mm_add_epi8(_mm_packus_epi16(low, high), src));
  }
#endif
  for (; i < count; ++i) {
    const std::uint32_t src = texels[i], alpha = (src >> (8 * AlphaLane)) & 255u;
    if (alpha == 255)
      pixels[i] = src;
    else if (alpha != 0)
      pixels[i] = src + ScaleBytes(pixels[i], 255 - alpha);
  }
}

void OverRun(std::uint32_t* pixels, const std::uint32_t* texels, int count, int alphaShift) {
  switch (alphaShift) {
    case 0: return OverRunIn<0>(pixels, texels, count);
    case 8: return OverRunIn<1>(pixels, texels, count);
    case 16: return OverRunIn<2>(pixels, texels, count);
    default: return OverRunIn<3>(pixels, texels, count);
  }
}

// a towards b by f / 256, bytewise.
inline std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
  const std::uint32_t g = 256 - f;
  const std::uint32_t low = (((a & kLowLanes) * g + (b & kLowLanes) * f) >> 8) & kLowLanes;
  const std::uint32_t high = (((a >> 8) & kLowLanes) * g + ((b >> 8) & kLowLanes) * f) & kHighLanes;
  return low | high;
}

// Bytewise a * b / 255, rounded.
inline std::uint32_t MultiplyBytes(std::uint32_t a, std::uint32_t b) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t x = ((a >> shift) & 255u) * ((b >> shift) & 255u) + 128;
    out |= ((x + (x >> 8)) >> 8) << shift;
  }
  return out;
}

// Texel coordinates in 24.8 fixed point: the whole part picks the texel, the low byte weighs its
// neighbour.
inline std::uint32_t Sample(const TexelImage& t, int u, int v) {
  const int ix = u >> 8, iy = v >> 8;
  const auto ax = static_cast<std::uint32_t>(u & 255), ay = static_cast<std::uint32_t>(v & 255);
  const int x0 = std::clamp(ix, 0, t.width() - 1), x1 = std::clamp(ix + 1, 0, t.width() - 1);
  const int y0 = std::clamp(iy, 0, t.height() - 1), y1 = std::clamp(iy + 1, 0, t.height() - 1);
  return Lerp(Lerp(t.At(x0, y0), t.At(x1, y0), ax), Lerp(t.At(x0, y1), t.At(x1, y1), ax), ay);
}

// Bilinear samples along a row, stepping (u, v) by (du, dv): the same bytes as Sample, two
// pixels at once where SSE2 is there and all their texels lie inside the picture, and nothing
// weighed where all of them are clear (the corners and rim of a round piece).
void SampleRun(const TexelImage& t, int u, int v, int du, int dv, int count, std::uint32_t* out) {
  int i = 0;
#if defined(__SSE2__)
  const int w = t.width(), h = t.height();
  const auto inside = [w, h](int tu, int tv) {
    const int ix = tu >> 8, iy = tv >> 8;
    return ix >= 0 && iy >= 0 && ix + 1 < w && iy + 1 < h;
  };
  const __m128i zero = _mm_setzero_si128();
  const __m128i whole = _mm_set1_epi16(256);
  for (; i + 2 <= count; i += 2, u += 2 * du, v += 2 * dv) {
    const int u1 = u + du, v1 = v + dv;
    if (!inside(u, v) || !inside(u1, v1)) {
      out[i] = Sample(t, u, v);
      out[i + 1] = Sample(t, u1, v1);
      continue;
    }
    const std::uint32_t* first = &t.At(u >> 8, v >> 8);
    const std::uint32_t* second = &t.At(u1 >> 8, v1 >> 8);
    auto pair = [](const std::uint32_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); };
    // Left texels of both pixels, then right ones: L0 L1 R0 R1.
    const __m128i top = _mm_unpacklo_epi32(pair(first), pair(second));
    const __m128i bottom = _mm_unpacklo_epi32(pair(first + w), pair(second + w));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(top, bottom), zero)) == 0xFFFF) {
      out[i] = out[i + 1] = 0;
      continue;
    }
    const auto ax0 = static_cast<short>(u & 255), ax1 = static_cast<short>(u1 & 255);
    const auto ay0 = static_cast<short>(v & 255), ay1 = static_cast<short>(v1 & 255);
    const __m128i fx = _mm_set_epi16(ax1, ax1, ax1, ax1, ax0, ax0, ax0, ax0), gx = _mm_sub_epi16(whole, fx);
    const __m128i fy = _mm_set_epi16(ay1, ay1, ay1, ay1, ay0, ay0, ay0, ay0), gy = _mm_sub_epi16(whole, fy);
    auto across = [&](__m128i texels) {
      return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(texels, zero), gx),
                                          _mm_mullo_epi16(_mm_unpackhi_epi8(texels, zero), fx)),
                            8);
    };
    const __m128i down =
        _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(across(top), gy), _mm_mullo_epi16(across(bottom), fy)), 8);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(down, zero));
  }
#endif
  for (; i < count; ++i, u += du, v += dv) out[i] = Sample(t, u, v);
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
           [flat, flatAlpha](std::uint32_t* row, int, int xs, int xe, int) { BlendRun(row + xs, xe - xs, flat, flatAlpha); });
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
      const int column = tu >> 8;
      if (texture->opaque()) {
        std::copy(texelRow + column, texelRow + column + (xe - xs), row + xs);
        return;
      }
      // Only the part of the row that is not clear.
      const auto [first, end] = texture->rowSpan(std::clamp(tv >> 8, 0, lastRow));
      const int from = std::max(column, first), to = std::min(column + (xe - xs), end);
      if (from < to) OverRun(row + xs + (from - column), texelRow + from, to - from, alphaShift);
      return;
    }
    if (plainTint && !oneToOne) {
      // A picture turned or moved by a fraction of a pixel (a piece of the board).
      std::uint32_t samples[64];
      for (int x = xs; x < xe; x += 64) {
        const int n = std::min(64, xe - x);
        SampleRun(*texture, tu, tv, du, dv, n, samples);
        OverRun(row + x, samples, n, alphaShift);
        tu += du * n, tv += dv * n;
      }
      return;
    }
    for (int x = xs; x < xe; ++x, tu += du, tv += dv) {
      std::uint32_t src = oneToOne ? texelRow[std::clamp(tu >> 8, 0, lastColumn)] : Sample(*texture, tu, tv);
      if (!uniform)
        src = MultiplyBytes(src, tint.Next());
      else if (!plainTint)
        src = MultiplyBytes(src, flat);
      put(row[x], src);
    }
  });
}

}  // namespace engine
