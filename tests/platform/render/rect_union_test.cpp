#include "platform/render/rect_union.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// How many of the rectangles hold each pixel of a 40 x 40 field.
std::vector<int> Coverage(const std::vector<ScreenRect>& rects) {
  std::vector<int> counts(40 * 40, 0);
  for (const ScreenRect& r : rects)
    for (int y = r.y; y < r.y + r.height; ++y)
      for (int x = r.x; x < r.x + r.width; ++x) ++counts[static_cast<std::size_t>(y * 40 + x)];
  return counts;
}

}  // namespace

TEST(DisjointUnion, CoversExactlyTheUnionOnceAndKeepsColumnRunsWhole) {
  struct Case {
    const char* name;
    std::vector<ScreenRect> rects;
    std::size_t mostRects;
  };
  const Case cases[] = {
      {"nothing", {}, 0},
      {"empty ones are dropped", {{5, 5, 0, 9}, {3, 3, 4, -2}}, 0},
      {"one", {{2, 3, 10, 7}}, 1},
      {"the same twice", {{2, 3, 10, 7}, {2, 3, 10, 7}}, 1},
      {"nested", {{0, 0, 30, 30}, {5, 5, 4, 4}}, 1},
      {"a screw swaying in place", {{10, 10, 12, 12}, {10, 9, 12, 13}}, 1},
      {"side by side, rows apart", {{0, 0, 8, 20}, {20, 10, 8, 20}}, 2},
      {"touching edges join", {{0, 0, 10, 10}, {10, 0, 10, 10}}, 1},
      {"a cross", {{10, 0, 5, 40}, {0, 15, 40, 5}}, 3},
      {"overlapping chain", {{0, 0, 12, 12}, {8, 8, 12, 12}, {16, 16, 12, 12}, {24, 2, 9, 30}}, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<ScreenRect> out = DisjointUnion(c.rects);
    EXPECT_LE(out.size(), c.mostRects);
    const std::vector<int> given = Coverage(c.rects), made = Coverage(out);
    std::int64_t covered = 0;
    for (std::size_t i = 0; i < given.size(); ++i) {
      ASSERT_EQ(made[i], given[i] > 0 ? 1 : 0) << "pixel " << i % 40 << ", " << i / 40;
      covered += made[i];
    }
    EXPECT_EQ(AreaOf(out), covered);
  }
}
