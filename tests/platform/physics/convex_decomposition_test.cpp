/*
 * Checks the splitting of simple outlines into convex pieces, and the per-piece check that goes
 * with it. Parameterised cases feed an outline to DecomposeOutline and judge the pieces from
 * outside: corner count, winding, total area and a few probe points. Refused outlines must return
 * no pieces and an error holding a known phrase. The point helpers rely on counter-clockwise
 * pieces, which the good cases also assert.
 */
#include "platform/physics/convex_decomposition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>

namespace {

using engine::Vec2;
using Outline = std::vector<Vec2>;

// Walks the edges and rejects p as soon as it lies to the right of one, so the piece must run
// counter-clockwise. A cross product of 0 passes, which makes points on the border count as
// inside. In the unit square, (1.5, 0.5) gives -0.5 against the edge (1, 0) to (1, 1) and is
// outside.
bool InsideConvex(const std::vector<Vec2>& piece, Vec2 p) {
  for (std::size_t i = 0; i < piece.size(); ++i) {
    const Vec2 a = piece[i], b = piece[(i + 1) % piece.size()];
    if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < 0) return false;
  }
  return true;
}

bool InsideAny(const engine::ConvexPieces& split, Vec2 p) {
  return std::any_of(split.pieces.begin(), split.pieces.end(), [&](const auto& piece) { return InsideConvex(piece, p); });
}

// Takes its own copy, so the shared constant keeps its winding.
Outline Reversed(Outline o) {
  std::reverse(o.begin(), o.end());
  return o;
}

// A 4 × 3 plate with a 1 × 2 notch cut down from the top middle.
const Outline kNotched = {{0, 0}, {4, 0}, {4, 3}, {2.5f, 3}, {2.5f, 1}, {1.5f, 1}, {1.5f, 3}, {0, 3}};

// A comb: 12 teeth along the top, 50 corners in all.
Outline Comb() {
  Outline o = {{0, 0}, {12, 0}};
  for (int i = 12; i > 0; --i) {
    o.push_back({float(i), 2});
    o.push_back({i - 0.3f, 3});
    o.push_back({i - 0.7f, 3});
    // Ends where the next tooth starts, so the 11 valleys between teeth are doubled corners that
    // the splitter has to merge.
    o.push_back({i - 1.0f, 2});
  }
  return o;
}

struct GoodCase {
  const char* name;
  Outline outline;
  float area;
  std::size_t maxPieces;
  std::vector<Vec2> inside;
  std::vector<Vec2> outside;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const GoodCase& c, std::ostream* out) { *out << c.name; }

class DecomposeGood : public testing::TestWithParam<GoodCase> {};

TEST_P(DecomposeGood, PiecesAreValidAndCoverExactlyTheOutline) {
  const GoodCase& c = GetParam();
  const engine::ConvexPieces split = engine::DecomposeOutline(c.outline);
  ASSERT_TRUE(split.ok()) << split.error;
  EXPECT_LE(split.pieces.size(), c.maxPieces);
  float area = 0;
  // A copy, because NormalizeConvexPiece edits the vector it is given.
  for (auto piece : split.pieces) {
    const std::size_t corners = piece.size();
    EXPECT_GE(corners, 3u);
    EXPECT_LE(corners, engine::kMaxPieceVertices);
    EXPECT_GT(engine::SignedDoubleArea(piece), 0) << "counter-clockwise";
    EXPECT_EQ(engine::NormalizeConvexPiece(piece), "");
    EXPECT_EQ(piece.size(), corners) << "no straight or duplicate corners left";
    area += engine::SignedDoubleArea(piece) / 2;
  }
  // Overlaps would raise the sum and gaps would lower it. The two could cancel out, so the probe
  // points below check places where that would show.
  EXPECT_NEAR(area, c.area, 1e-4f * c.area);
  for (Vec2 p : c.inside) EXPECT_TRUE(InsideAny(split, p)) << p.x << "," << p.y;
  for (Vec2 p : c.outside) EXPECT_FALSE(InsideAny(split, p)) << p.x << "," << p.y;
}

// The comb's area is its 12 × 2 base plus 12 teeth, each 1 wide at the foot and 0.4 at the top: (1
// + 0.4) / 2 = 0.7. Case names become part of the test names, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Outlines, DecomposeGood,
    testing::Values(
        GoodCase{"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1, {{0.5f, 0.5f}}, {{1.5f, 0.5f}}},
        GoodCase{"notch_ccw", kNotched, 10, 4, {{0.5f, 2.5f}, {3.5f, 2.5f}, {2, 0.5f}}, {{2, 2}, {2, 1.2f}}},
        GoodCase{"notch_cw", Reversed(kNotched), 10, 4, {{0.5f, 2.5f}, {2, 0.5f}}, {{2, 2}}},
        GoodCase{"l_shape", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 5, 2, {{2.5f, 0.5f}, {0.5f, 2.5f}}, {{2, 2}}},
        GoodCase{"comb", Comb(), 24 + 12 * 0.7f, 26, {{0.5f, 2.5f}, {6, 1}}, {{0.1f, 2.9f}, {6, 2.9f}}},
        // Doubled corners, a straight run of three collinear points and a corner within 1 mm.
        GoodCase{"messy_square",
                 {{0, 0}, {0, 0}, {0.5f, 0}, {1, 0}, {1, 0.001f}, {1, 1}, {0.5f, 1}, {0, 1}, {0, 0.0001f}},
                 1, 1, {{0.5f, 0.5f}}, {{-0.1f, 0.5f}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecomposeOutline, MessySquareBecomesOneFourCornerPiece) {
  // Seven corners: one is doubled and two sit halfway along a straight side, which leaves four.
  const Outline messy = {{0, 0}, {0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {0.5f, 1}, {0, 1}};
  const engine::ConvexPieces split = engine::DecomposeOutline(messy);
  ASSERT_TRUE(split.ok()) << split.error;
  ASSERT_EQ(split.pieces.size(), 1u);
  EXPECT_EQ(split.pieces[0].size(), 4u);
}

struct BadCase {
  const char* name;
  Outline outline;
  // Part of the expected error text, so that a case cannot pass by being refused for another
  // reason.
  const char* mentions;
};

void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

class DecomposeBad : public testing::TestWithParam<BadCase> {};

TEST_P(DecomposeBad, IsRefusedWithAReason) {
  const engine::ConvexPieces split = engine::DecomposeOutline(GetParam().outline);
  EXPECT_FALSE(split.ok());
  EXPECT_TRUE(split.pieces.empty());
  EXPECT_NE(split.error.find(GetParam().mentions), std::string::npos) << split.error;
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The bow tie's diagonals cross at (0.5, 0.5), while the spike runs out to (3, 1) and straight
// back. In the last case the corners are about 1 mm apart and merge, leaving too few.
INSTANTIATE_TEST_SUITE_P(
    Outlines, DecomposeBad,
    testing::Values(BadCase{"two_points", {{0, 0}, {1, 0}}, "fewer than 3"},
                    BadCase{"bow_tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, "crosses or touches"},
                    BadCase{"collinear", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, "back on itself"},
                    BadCase{"spike", {{0, 0}, {2, 0}, {2, 1}, {3, 1}, {2, 1}, {0, 1}}, "back on itself"},
                    // The corner at (2, 0.002) rests on the bottom edge, 2 mm above it.
                    BadCase{"touching", {{0, 0}, {4, 0}, {4, 2}, {2, 0.002f}, {0, 2}}, "crosses or touches"},
                    BadCase{"not_a_number", {{0, 0}, {1, 0}, {kNaN, 1}}, "finite"},
                    BadCase{"all_at_one_point", {{1, 1}, {1, 1.001f}, {1.001f, 1}}, "fewer than 3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NormalizeConvexPiece, RefusesWhatBox2DWouldAbortOn) {
  std::vector<Vec2> nine;
  // Nine corners 40 degrees apart close a regular convex polygon, so only their number is wrong.
  for (int i = 0; i < 9; ++i) nine.push_back(engine::Rotate({1, 0}, 40.0f * float(i)));
  EXPECT_NE(engine::NormalizeConvexPiece(nine).find("more than 8"), std::string::npos);

  // The outline turns right at (1, 0.5), where the cross product of the two edges is -1.5.
  std::vector<Vec2> dart = {{0, 0}, {2, 0}, {1, 0.5f}, {1, 2}};
  EXPECT_NE(engine::NormalizeConvexPiece(dart).find("not convex"), std::string::npos);

  std::vector<Vec2> sliver = {{0, 0}, {1, 0}, {0.5f, 0.0001f}};
  EXPECT_FALSE(engine::NormalizeConvexPiece(sliver).empty());

  // Its doubled area starts at -1; normalising must turn the winding round in place, not refuse
  // the piece.
  std::vector<Vec2> clockwise = {{0, 0}, {0, 1}, {1, 0}};
  EXPECT_EQ(engine::NormalizeConvexPiece(clockwise), "");
  EXPECT_GT(engine::SignedDoubleArea(clockwise), 0);
}

}  // namespace
