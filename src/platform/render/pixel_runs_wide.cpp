#include "platform/render/pixel_runs.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace engine {

#if defined(__x86_64__) && defined(__GNUC__)

// Compiled for AVX2 whatever the build's target, and chosen only where the processor has it; each
// run leaves what does not fill eight pixels (and samples near a picture's edge) to the portable
// runs, so the bytes are theirs.
namespace {

#define WIDE __attribute__((target("avx2")))

// Each 16-bit lane of wide times keep / 255, rounded (the arithmetic of ScaleBytes).
WIDE inline __m256i Scaled(__m256i wide, __m256i keep) {
  wide = _mm256_add_epi16(_mm256_mullo_epi16(wide, keep), _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(wide, _mm256_srli_epi16(wide, 8)), 8);
}

// Each pixel's 16-bit lanes kept by 255 less its alpha.
template <int AlphaLane>
WIDE inline __m256i Kept(__m256i dst, __m256i src) {
  constexpr int kSpread = AlphaLane * 0x55;  // the alpha lane into all four lanes of a pixel
  const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(src, kSpread), kSpread);
  return Scaled(dst, _mm256_sub_epi16(_mm256_set1_epi16(255), alpha));
}

// Premultiplied src over dst for eight pixels, as Over does it.
template <int AlphaLane>
WIDE inline __m256i OverEight(__m256i dst, __m256i src) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i low = Kept<AlphaLane>(_mm256_unpacklo_epi8(dst, zero), _mm256_unpacklo_epi8(src, zero));
  const __m256i high = Kept<AlphaLane>(_mm256_unpackhi_epi8(dst, zero), _mm256_unpackhi_epi8(src, zero));
  return _mm256_add_epi8(_mm256_packus_epi16(low, high), src);
}

WIDE void BlendRun(std::uint32_t* pixels, int count, std::uint32_t src, std::uint32_t srcAlpha) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i keep = _mm256_set1_epi16(static_cast<short>(255 - srcAlpha));
  const __m256i colour = _mm256_set1_epi32(static_cast<int>(src));
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    auto* at = reinterpret_cast<__m256i*>(pixels + i);
    const __m256i p = _mm256_loadu_si256(at);
    const __m256i kept =
        _mm256_packus_epi16(Scaled(_mm256_unpacklo_epi8(p, zero), keep), Scaled(_mm256_unpackhi_epi8(p, zero), keep));
    _mm256_storeu_si256(at, _mm256_add_epi8(kept, colour));
  }
  PixelRuns::Portable().blend(pixels + i, count - i, src, srcAlpha);
}

template <int AlphaLane>
WIDE void OverRunIn(std::uint32_t* pixels, const std::uint32_t* texels, int count) {
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i src = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels + i));
    auto* at = reinterpret_cast<__m256i*>(pixels + i);
    if (_mm256_testz_si256(src, src)) continue;
    _mm256_storeu_si256(at, OverEight<AlphaLane>(_mm256_loadu_si256(at), src));
  }
  PixelRuns::Portable().over(pixels + i, texels + i, count - i, 8 * AlphaLane);
}

WIDE void OverRun(std::uint32_t* pixels, const std::uint32_t* texels, int count, int alphaShift) {
  switch (alphaShift) {
    case 0: return OverRunIn<0>(pixels, texels, count);
    case 8: return OverRunIn<1>(pixels, texels, count);
    case 16: return OverRunIn<2>(pixels, texels, count);
    default: return OverRunIn<3>(pixels, texels, count);
  }
}

// Both ends of eight steps from (u, v) have their four texels inside the picture; the steps are
// even, so every sample between does too.
bool EightInside(const TexelGrid& t, int u, int v, int du, int dv) {
  const long long u7 = u + 7LL * du, v7 = v + 7LL * dv;
  const long long x0 = u >> 8, y0 = v >> 8, x7 = u7 >> 8, y7 = v7 >> 8;
  return x0 >= 0 && y0 >= 0 && x7 >= 0 && y7 >= 0 && x0 + 1 < t.width && x7 + 1 < t.width && y0 + 1 < t.height &&
         y7 + 1 < t.height;
}

// Eight steps from (u, v) stay far from where an int runs out.
bool EightNear(int u, int v, int du, int dv) {
  constexpr long long kNear = 1LL << 30;
  const long long u7 = u + 7LL * du, v7 = v + 7LL * dv;
  return u > -kNear && u < kNear && v > -kNear && v < kNear && u7 > -kNear && u7 < kNear && v7 > -kNear &&
         v7 < kNear;
}

// Four bilinear samples as 16-bit channels (pixels 0, 1 in the low half, 2, 3 in the high half),
// from each pixel's top and bottom texel pairs and its weights (each pixel's weight in all four
// of its lanes).
WIDE inline __m256i Across(__m256i pairs, __m256i f) {
  const __m256i zero = _mm256_setzero_si256();
  // Left texels of two pixels, then their right ones, in each half.
  const __m256i sorted = _mm256_shuffle_epi32(pairs, _MM_SHUFFLE(3, 1, 2, 0));
  const __m256i g = _mm256_sub_epi16(_mm256_set1_epi16(256), f);
  return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(sorted, zero), g),
                                            _mm256_mullo_epi16(_mm256_unpackhi_epi8(sorted, zero), f)),
                           8);
}

WIDE inline __m256i Bilinear(__m256i top, __m256i bottom, __m256i fx, __m256i fy) {
  const __m256i gy = _mm256_sub_epi16(_mm256_set1_epi16(256), fy);
  return _mm256_srli_epi16(
      _mm256_add_epi16(_mm256_mullo_epi16(Across(top, fx), gy), _mm256_mullo_epi16(Across(bottom, fx), fy)), 8);
}

template <int AlphaLane>
WIDE void SampleOverRunIn(const TexelGrid& t, int u, int v, int du, int dv, int count, std::uint32_t* pixels) {
  const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256i fraction = _mm256_set1_epi32(255);
  const __m256i firstFour = _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3);
  const __m256i lastFour = _mm256_setr_epi32(4, 4, 5, 5, 6, 6, 7, 7);
  const __m256i width = _mm256_set1_epi32(t.width);
  const __m256i none = _mm256_set1_epi32(-1);
  const __m256i lastX = _mm256_set1_epi32(t.width - 1), lastY = _mm256_set1_epi32(t.height - 1);
  const auto* base = reinterpret_cast<const long long*>(t.texels);
  int i = 0;
  for (; i + 8 <= count; i += 8, u += 8 * du, v += 8 * dv) {
    // Samples reaching past the edge of a picture with a clear border are clear: those lanes load
    // nothing and leave their pixels as they are.
    const bool inside = EightInside(t, u, v, du, dv);
    if (!inside && !(t.clearBorder && EightNear(u, v, du, dv))) {
      PixelRuns::Portable().sampleOver(t, u, v, du, dv, 8, pixels + i, 8 * AlphaLane);
      continue;
    }
    const __m256i us = _mm256_add_epi32(_mm256_set1_epi32(u), _mm256_mullo_epi32(steps, _mm256_set1_epi32(du)));
    const __m256i vs = _mm256_add_epi32(_mm256_set1_epi32(v), _mm256_mullo_epi32(steps, _mm256_set1_epi32(dv)));
    const __m256i ix = _mm256_srai_epi32(us, 8), iy = _mm256_srai_epi32(vs, 8);
    __m256i load = _mm256_set1_epi32(-1);
    if (!inside)
      load = _mm256_and_si256(_mm256_and_si256(_mm256_cmpgt_epi32(ix, none), _mm256_cmpgt_epi32(lastX, ix)),
                              _mm256_and_si256(_mm256_cmpgt_epi32(iy, none), _mm256_cmpgt_epi32(lastY, iy)));
    const __m256i index = _mm256_add_epi32(_mm256_mullo_epi32(iy, width), ix);
    const __m128i index0 = _mm256_castsi256_si128(index), index1 = _mm256_extracti128_si256(index, 1);
    const __m128i below0 = _mm_add_epi32(index0, _mm256_castsi256_si128(width));
    const __m128i below1 = _mm_add_epi32(index1, _mm256_castsi256_si128(width));
    const __m256i load0 = _mm256_cvtepi32_epi64(_mm256_castsi256_si128(load));
    const __m256i load1 = _mm256_cvtepi32_epi64(_mm256_extracti128_si256(load, 1));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i top0 = _mm256_mask_i32gather_epi64(zero, base, index0, load0, 4);
    const __m256i bottom0 = _mm256_mask_i32gather_epi64(zero, base, below0, load0, 4);
    const __m256i top1 = _mm256_mask_i32gather_epi64(zero, base, index1, load1, 4);
    const __m256i bottom1 = _mm256_mask_i32gather_epi64(zero, base, below1, load1, 4);
    const __m256i any = _mm256_or_si256(_mm256_or_si256(top0, bottom0), _mm256_or_si256(top1, bottom1));
    if (_mm256_testz_si256(any, any)) continue;
    // Each pixel's weights in all four of its 16-bit lanes.
    const __m256i fx = _mm256_mullo_epi32(_mm256_and_si256(us, fraction), _mm256_set1_epi32(0x10001));
    const __m256i fy = _mm256_mullo_epi32(_mm256_and_si256(vs, fraction), _mm256_set1_epi32(0x10001));
    const __m256i first = Bilinear(top0, bottom0, _mm256_permutevar8x32_epi32(fx, firstFour),
                                   _mm256_permutevar8x32_epi32(fy, firstFour));
    const __m256i last = Bilinear(top1, bottom1, _mm256_permutevar8x32_epi32(fx, lastFour),
                                  _mm256_permutevar8x32_epi32(fy, lastFour));
    const __m256i src = _mm256_permute4x64_epi64(_mm256_packus_epi16(first, last), _MM_SHUFFLE(3, 1, 2, 0));
    auto* at = reinterpret_cast<__m256i*>(pixels + i);
    _mm256_storeu_si256(at, OverEight<AlphaLane>(_mm256_loadu_si256(at), src));
  }
  PixelRuns::Portable().sampleOver(t, u, v, du, dv, count - i, pixels + i, 8 * AlphaLane);
}

WIDE void SampleOverRun(const TexelGrid& t, int u, int v, int du, int dv, int count, std::uint32_t* pixels,
                        int alphaShift) {
  switch (alphaShift) {
    case 0: return SampleOverRunIn<0>(t, u, v, du, dv, count, pixels);
    case 8: return SampleOverRunIn<1>(t, u, v, du, dv, count, pixels);
    case 16: return SampleOverRunIn<2>(t, u, v, du, dv, count, pixels);
    default: return SampleOverRunIn<3>(t, u, v, du, dv, count, pixels);
  }
}

#undef WIDE

}  // namespace

const PixelRuns* PixelRuns::Wide() {
  static constexpr PixelRuns kWide{BlendRun, OverRun, SampleOverRun};
  return __builtin_cpu_supports("avx2") ? &kWide : nullptr;
}

#else

const PixelRuns* PixelRuns::Wide() { return nullptr; }

#endif

}  // namespace engine
