#include "platform/render/pixel_runs.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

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

const std::uint32_t& At(const TexelGrid& t, int x, int y) {
  return t.texels[static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width) + static_cast<std::size_t>(x)];
}

// Bilinear samples along a row, stepping (u, v) by (du, dv): the same bytes as SampleBilinear,
// two pixels at once where SSE2 is there and all their texels lie inside the picture, and
// nothing weighed where all of them are clear (the corners and rim of a round piece).
void SampleRun(const TexelGrid& t, int u, int v, int du, int dv, int count, std::uint32_t* out) {
  int i = 0;
#if defined(__SSE2__)
  const int w = t.width, h = t.height;
  const auto inside = [w, h](int tu, int tv) {
    const int ix = tu >> 8, iy = tv >> 8;
    return ix >= 0 && iy >= 0 && ix + 1 < w && iy + 1 < h;
  };
  const __m128i zero = _mm_setzero_si128();
  const __m128i whole = _mm_set1_epi16(256);
  for (; i + 2 <= count; i += 2, u += 2 * du, v += 2 * dv) {
    const int u1 = u + du, v1 = v + dv;
    if (!inside(u, v) || !inside(u1, v1)) {
      out[i] = SampleBilinear(t, u, v);
      out[i + 1] = SampleBilinear(t, u1, v1);
      continue;
    }
    const std::uint32_t* first = &At(t, u >> 8, v >> 8);
    const std::uint32_t* second = &At(t, u1 >> 8, v1 >> 8);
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
  for (; i < count; ++i, u += du, v += dv) out[i] = SampleBilinear(t, u, v);
}

void SampleOverRun(const TexelGrid& t, int u, int v, int du, int dv, int count, std::uint32_t* pixels,
                   int alphaShift) {
  std::uint32_t samples[64];
  for (int x = 0; x < count; x += 64) {
    const int n = std::min(64, count - x);
    SampleRun(t, u, v, du, dv, n, samples);
    OverRun(pixels + x, samples, n, alphaShift);
    u += du * n, v += dv * n;
  }
}

}  // namespace

std::uint32_t SampleBilinear(const TexelGrid& t, int u, int v) {
  const int ix = u >> 8, iy = v >> 8;
  const auto ax = static_cast<std::uint32_t>(u & 255), ay = static_cast<std::uint32_t>(v & 255);
  const int x0 = std::clamp(ix, 0, t.width - 1), x1 = std::clamp(ix + 1, 0, t.width - 1);
  const int y0 = std::clamp(iy, 0, t.height - 1), y1 = std::clamp(iy + 1, 0, t.height - 1);
  return Lerp(Lerp(At(t, x0, y0), At(t, x1, y0), ax), Lerp(At(t, x0, y1), At(t, x1, y1), ax), ay);
}

const PixelRuns& PixelRuns::Portable() {
  static constexpr PixelRuns kPortable{BlendRun, OverRun, SampleOverRun};
  return kPortable;
}

const PixelRuns& PixelRuns::Fastest() {
  static const PixelRuns& fastest = Wide() ? *Wide() : Portable();
  return fastest;
}

}  // namespace engine
