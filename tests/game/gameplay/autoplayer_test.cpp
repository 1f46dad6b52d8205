// The built-in player on the live board: it plans with the solver, taps through the pointer and
// re-plans when the board moves in a way the plan did not foresee.
#include <gtest/gtest.h>

#include "game/gameplay/autoplayer.h"
#include "game/solver/solver.h"
#include "support/board_harness.h"

namespace {

struct Played {
  bool won = false;
  boltbox::AutoplayerStats stats;
};

Played PlayToEnd(testsupport::BoardHarness& board, double maxSeconds = 120) {
  boltbox::Autoplayer player(board.engine(), board.level(), *board.scene().camera, board.document());
  while (!board.scene().outcome->finished() && board.now() < maxSeconds) {
    player.Step();
    board.Frames(1);
  }
  return {board.scene().outcome->won, player.stats()};
}

// A bar over the red screw, held at both ends; the row has room for one blue screw only. Planned
// on the board as built, the bar must go first and both ends fill the row: no win. Once one end is
// out, the bar swings down on the other and leaves the red screw free.
constexpr const char* kSwingLevel = R"({
  "version": 1,
  "plates": [{"id": "bar", "position": [0, 0, -0.25], "rotation": 0, "layer": 1, "color": "#E8A33D",
              "outline": [[-2, -0.3], [2, -0.3], [2, 0.3], [-2, 0.3]], "holdingScrews": ["h1", "h2"]}],
  "screws": [{"id": "h1", "position": [-1.7, 0, -0.25], "layer": 1, "color": "blue"},
             {"id": "h2", "position": [1.7, 0, -0.25], "layer": 1, "color": "blue"},
             {"id": "u", "position": [0.5, 0, 0], "layer": 0, "color": "red"}],
  "boxes": {"queue": [{"color": "red", "slots": ["normal"]}, {"color": "blue", "slots": ["normal", "normal"]}],
            "posSingle": [[-7, 0], [-3.2, 0], [0, 0], [7, 0]], "posMultiple": [[1.6, 0], [-1.6, 0], [8.6, 0], [7, 0]],
            "indexPosSingleCenter": 2, "timeMoveBox": 0.3},
  "holdingRow": {"slots": [[-0.5, 0], [0.5, 0]], "active": 2},
  "chains": [], "ropes": []
})";

TEST(Autoplayer, WinsTheExampleLevelOnAPlanWhereFirstFreeScrewOrderLoses) {
  testsupport::BoardHarness board(testsupport::LevelFixture("example.json"), "example");
  const Played played = PlayToEnd(board);
  EXPECT_TRUE(played.won);
  EXPECT_GE(played.stats.plans, 1);
  EXPECT_EQ(played.stats.greedyTaps, 0);
}

TEST(Autoplayer, ReplansWhenASwingingPlateUncoversAScrew) {
  testsupport::BoardHarness board(kSwingLevel, "swing");
  boltbox::levels::SolveOptions options;
  options.metrics = false;
  ASSERT_EQ(boltbox::levels::Solve(board.document(), options).status, boltbox::levels::SolveStatus::unwinnable);

  const Played played = PlayToEnd(board);
  EXPECT_TRUE(played.won);
  EXPECT_EQ(played.stats.taps, 3);
  EXPECT_GE(played.stats.plans, 2);  // the first finds no win; the one after the swing does
  EXPECT_EQ(played.stats.greedyTaps, 1);
  // The red screw went while one blue end still held the bar.
  EXPECT_LT(board.TimeOf("tap", "u"), std::max(board.TimeOf("tap", "h1"), board.TimeOf("tap", "h2")));
}

}  // namespace
