// The lucky spin's prize draw with the shipped weights: the strict comparison on the boundaries,
// cell 0 never the prize, and the shares of many seeded draws.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <vector>

#include "game/state/config_spin.h"
#include "platform/engine/random.h"
#include "ui/popups/luck_spin_pick.h"

namespace boltboxtest {
namespace {

using boltbox::PickSpinPrize;
using boltbox::WeightedSpinCell;

const std::vector<float> kWeights = boltbox::ConfigSpin{}.percentRewards;  // 10, 50, 50, 10, 50, 50

TEST(LuckSpinPick, ADrawPicksTheFirstCellWhoseWeightIsAboveWhatIsLeft) {
  struct Case {
    float draw;
    int cell;
  };
  const Case cases[] = {
      {0.01f, 0},  // 2.2 of 220: inside cell 0, replaced when it is the prize
      {0.25f, 1},  // 55: past cell 0's 10, inside cell 1's 50
      {0.5f, 3},   // 110: exactly cells 0 to 2; strictly below cell 3's weight only after them
      {1.0f, 5},   // 220: no cell is above what is left, so the last
      {0.0f, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(WeightedSpinCell(kWeights, c.draw), c.cell) << "draw " << c.draw;
  EXPECT_EQ(WeightedSpinCell({0, 0, 0}, 0.3f), 2) << "no weight at all: the last cell";
}

TEST(LuckSpinPick, CellZeroIsNeverThePrizeAndItsShareGoesEvenlyToTheOthers) {
  constexpr int kDraws = 100000;
  engine::Random random(20240510);
  std::array<int, 6> won{};
  for (int i = 0; i < kDraws; ++i) ++won.at(static_cast<std::size_t>(PickSpinPrize(kWeights, random)));
  EXPECT_EQ(won[0], 0);
  const std::array<double, 6> expected{0, 52.0 / 220, 52.0 / 220, 12.0 / 220, 52.0 / 220, 52.0 / 220};
  for (std::size_t cell = 1; cell < won.size(); ++cell) {
    const double share = static_cast<double>(won[cell]) / kDraws;
    std::printf("cell %zu: %.4f of the draws (expected %.4f)\n", cell, share, expected[cell]);
    EXPECT_NEAR(share, expected[cell], 0.01) << "cell " << cell;
  }
  engine::Random one(1);
  EXPECT_EQ(PickSpinPrize({5}, one), 0) << "a wheel of one cell can give only that cell";
}

}  // namespace
}  // namespace boltboxtest
