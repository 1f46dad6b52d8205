#include "platform/render/pixel_runs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

using namespace engine;

namespace {

constexpr int kAlphaShifts[] = {0, 8, 16, 24};

// Premultiplied pixels with their alpha at alphaShift: clear, opaque and in between, with runs of
// clear ones as round pictures have in their corners.
std::vector<std::uint32_t> Premultiplied(std::mt19937& random, int count, int alphaShift) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(count));
  for (std::uint32_t& p : out) {
    const int kind = static_cast<int>(random() % 6);
    const std::uint32_t alpha = kind < 2 ? 0 : kind == 2 ? 255 : random() % 256;
    p = alpha << alphaShift;
    for (int shift = 0; shift < 32; shift += 8)
      if (shift != alphaShift) p |= (alpha ? random() % (alpha + 1) : 0) << shift;
  }
  return out;
}

std::uint32_t OverByDefinition(std::uint32_t dst, std::uint32_t src, int alphaShift) {
  const std::uint32_t alpha = (src >> alphaShift) & 255u;
  return alpha == 0 ? dst : alpha == 255 ? src : Over(dst, src, alpha);
}

}  // namespace

TEST(PixelRuns, WideRunsGiveThePortableBytes) {
  const PixelRuns* wide = PixelRuns::Wide();
  if (!wide) GTEST_SKIP() << "no AVX2 here";
  const PixelRuns& portable = PixelRuns::Portable();
  std::mt19937 random(7);
  for (const int alphaShift : kAlphaShifts)
    for (int count = 0; count < 40; ++count) {
      SCOPED_TRACE(testing::Message() << "alpha at " << alphaShift << ", " << count << " pixels");
      const std::vector<std::uint32_t> dst = Premultiplied(random, count, alphaShift);
      const std::vector<std::uint32_t> texels = Premultiplied(random, count, alphaShift);
      std::vector<std::uint32_t> a = dst, b = dst;
      portable.over(a.data(), texels.data(), count, alphaShift);
      wide->over(b.data(), texels.data(), count, alphaShift);
      EXPECT_EQ(a, b);
      const std::uint32_t colour = Premultiplied(random, 1, alphaShift)[0];
      a = dst, b = dst;
      portable.blend(a.data(), count, colour, (colour >> alphaShift) & 255u);
      wide->blend(b.data(), count, colour, (colour >> alphaShift) & 255u);
      EXPECT_EQ(a, b);
    }
}

TEST(PixelRuns, SamplesBlendedOverAreTheBilinearSamplesOverThePixelsEveryWay) {
  // A small picture sampled along rows that start inside, on and past its edges, upright, turned
  // either way, scaled and mirrored, as a swaying or breathing piece is.
  struct Row {
    int u, v, du, dv;
  };
  const Row rows[] = {{3 * 256 + 77, 2 * 256 + 5, 256, 0},  {-300, 4 * 256 + 128, 255, 13},
                      {5 * 256, -200, 256, -14},            {20 * 256 + 31, 9 * 256 + 200, -256, 9},
                      {256 + 128, 256 + 128, 246, 0},       {2 * 256, 15 * 256 + 90, 280, -40},
                      {-5000, -5000, 600, 600},             {10 * 256, 10 * 256, 0, 0}};
  std::vector<const PixelRuns*> ways = {&PixelRuns::Portable()};
  if (PixelRuns::Wide()) ways.push_back(PixelRuns::Wide());
  std::mt19937 random(11);
  for (const int alphaShift : kAlphaShifts)
    for (const bool clearBorder : {false, true}) {
      std::vector<std::uint32_t> texels = Premultiplied(random, 24 * 17, alphaShift);
      if (clearBorder)
        for (int y = 0; y < 17; ++y)
          for (int x = 0; x < 24; ++x)
            if (x == 0 || y == 0 || x == 23 || y == 16) texels[static_cast<std::size_t>(y * 24 + x)] = 0;
      const TexelGrid grid{texels.data(), 24, 17, clearBorder};
      for (const Row& row : rows)
        for (const int count : {1, 7, 8, 9, 23, 70}) {
          SCOPED_TRACE(testing::Message() << "alpha at " << alphaShift << (clearBorder ? ", clear border" : "")
                                          << ", from " << row.u << ", " << row.v << " by " << row.du << ", "
                                          << row.dv << ", " << count << " pixels");
          const std::vector<std::uint32_t> dst = Premultiplied(random, count, alphaShift);
          std::vector<std::uint32_t> expected = dst;
          for (int i = 0; i < count; ++i) {
            const std::uint32_t sample = SampleBilinear(grid, row.u + i * row.du, row.v + i * row.dv);
            expected[static_cast<std::size_t>(i)] = OverByDefinition(dst[static_cast<std::size_t>(i)], sample, alphaShift);
          }
          for (const PixelRuns* way : ways) {
            std::vector<std::uint32_t> drawn = dst;
            way->sampleOver(grid, row.u, row.v, row.du, row.dv, count, drawn.data(), alphaShift);
            EXPECT_EQ(drawn, expected) << (way == &PixelRuns::Portable() ? "portable" : "wide");
          }
        }
    }
}
