#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/gameplay/level_file.h"
#include "game/solver/solver.h"

namespace boltbox::levels {
namespace {

LevelDocument Parse(const std::string& text) {
  auto parsed = ParseLevel(text, "tiny");
  EXPECT_TRUE(parsed.ok()) << (parsed.errors.empty() ? "" : parsed.errors[0].ToString());
  return parsed.ok() ? *parsed.document : LevelDocument{};
}

std::string Row(int active) {
  return R"("holdingRow": {"slots": [[-3, 0], [-2, 0], [-1, 0], [0, 0], [1, 0], [2, 0], [3, 0], [4, 0]], "active": )" +
         std::to_string(active) + "}";
}

// A red screw holds a bar that covers a blue screw; the blue box comes first, so the red screw must
// wait in the holding row: one free slot is not enough (filling the row loses), two are.
std::string BuriedBlue(int active) {
  return R"({"version": 1,
    "plates": [{"id": "bar", "position": [0, 0, -0.25], "layer": 1, "outline": [[-2, -0.6], [2, -0.6], [2, 0.6], [-2, 0.6]],
                "holdingScrews": ["red"]}],
    "screws": [{"id": "red", "position": [1.5, 0, -0.25], "color": "red"},
               {"id": "blue", "position": [-1, 0, 0], "layer": 0, "color": "blue"}],
    "boxes": {"queue": [{"color": "blue", "slots": ["normal"]}, {"color": "red", "slots": ["normal"]}]},
    )" + Row(active) + "}";
}

// Free screw "key" locks "gate" with a chain; gate's box comes first.
std::string Chained(int active) {
  return R"({"version": 1, "plates": [],
    "screws": [{"id": "key", "position": [-2, 0], "color": "red"}, {"id": "gate", "position": [2, 0], "color": "blue"}],
    "boxes": {"queue": [{"color": "blue", "slots": ["normal"]}, {"color": "red", "slots": ["normal"]}]},
    "chains": [{"extraScrew": "key", "mainScrew": "gate"}],
    )" + Row(active) + "}";
}

// An iced blue screw comes first in the queue; only the three red taps around it can break its ice.
std::string Iced(int active) {
  return R"({"version": 1, "plates": [],
    "screws": [{"id": "ice", "position": [0, 2], "color": "blue", "attribute": "ice"},
               {"id": "r1", "position": [-2, 0], "color": "red"}, {"id": "r2", "position": [0, 0], "color": "red"},
               {"id": "r3", "position": [2, 0], "color": "red"}],
    "boxes": {"queue": [{"color": "blue", "slots": ["normal"]}, {"color": "red", "slots": ["normal", "normal", "normal"]}]},
    )" + Row(active) + "}";
}

TEST(LevelSolver, WinsOrProvesNoWinOnTinyLevels) {
  struct Case {
    const char* name;
    std::string level;
    SolveStatus status;
    std::vector<std::string> taps;
  } cases[] = {
      {"buried screw, two holding slots", BuriedBlue(2), SolveStatus::winnable, {"red", "blue"}},
      {"buried screw, the only slot would fill the row", BuriedBlue(1), SolveStatus::unwinnable, {}},
      {"chain: the free end first", Chained(2), SolveStatus::winnable, {"key", "gate"}},
      {"chain with no room to park the free end", Chained(1), SolveStatus::unwinnable, {}},
      {"ice breaks after three accepted taps", Iced(5), SolveStatus::winnable, {"r1", "r2", "r3", "ice"}},
      {"ice needs a third tap the row has no room for", Iced(3), SolveStatus::unwinnable, {}},
  };
  for (const Case& c : cases) {
    const SolveResult r = Solve(Parse(c.level));
    EXPECT_EQ(r.status, c.status) << c.name;
    if (c.status != SolveStatus::winnable) continue;
    ASSERT_EQ(r.taps.size(), c.taps.size()) << c.name;
    // Screws of one colour are interchangeable; compare the order of the colours' first taps.
    EXPECT_EQ(r.taps.back(), c.taps.back()) << c.name;
    EXPECT_EQ(r.metrics.length, static_cast<int>(c.taps.size())) << c.name;
  }
}

TEST(LevelSolver, DoorsAndRopesCountPerAcceptedTap) {
  // The closed door opens on the first tap elsewhere; the roped pair leaves together in one tap.
  const std::string text = R"({"version": 1, "plates": [],
    "screws": [{"id": "door", "position": [0, 2], "color": "blue", "attribute": "door", "door": "close"},
               {"id": "a", "position": [-2, 0], "color": "red"}, {"id": "b", "position": [2, 0], "color": "red"}],
    "boxes": {"queue": [{"color": "red", "slots": ["normal", "normal"]}, {"color": "blue", "slots": ["normal"]}]},
    "ropes": [{"startScrew": "a", "endScrew": "b"}]})";
  const SolveResult r = Solve(Parse(text));
  ASSERT_EQ(r.status, SolveStatus::winnable);
  ASSERT_EQ(r.taps.size(), 2u);
  EXPECT_EQ(r.taps.back(), "door");
}

TEST(LevelSolver, MetricsDescribeTheWinningPath) {
  const SolveResult r = Solve(Parse(BuriedBlue(5)));
  ASSERT_EQ(r.status, SolveStatus::winnable);
  EXPECT_EQ(r.metrics.minHoldingRow, 2);
  EXPECT_EQ(r.metrics.length, 2);
  EXPECT_DOUBLE_EQ(r.metrics.meanBranching, 1.0);  // one uncovered screw at each step
  EXPECT_EQ(r.metrics.traps, 0);
  EXPECT_GT(r.metrics.Difficulty(5), 0);

  // Two plain screws, the red box first: tapping blue first parks it, which costs nothing with room
  // in the row, but with a single slot it fills the row and loses: a trap.
  const std::string twoScrews = R"({"version": 1, "plates": [],
    "screws": [{"id": "red", "position": [-2, 0], "color": "red"}, {"id": "blue", "position": [2, 0], "color": "blue"}],
    "boxes": {"queue": [{"color": "red", "slots": ["normal"]}, {"color": "blue", "slots": ["normal"]}]}, )" + Row(1) + "}";
  const SolveResult tight = Solve(Parse(twoScrews));
  ASSERT_EQ(tight.status, SolveStatus::winnable);
  EXPECT_EQ(tight.taps, (std::vector<std::string>{"red", "blue"}));
  EXPECT_EQ(tight.metrics.traps, 1);
  EXPECT_EQ(tight.metrics.choices, 3);  // two taps at the start, one after
  EXPECT_EQ(tight.metrics.minHoldingRow, 1);
}

TEST(LevelSolver, TheStateBudgetLeavesTheAnswerOpen) {
  SolveOptions options;
  options.stateBudget = 1;
  options.metrics = false;
  EXPECT_EQ(Solve(Parse(Iced(5)), options).status, SolveStatus::undecided);
}

}  // namespace
}  // namespace boltbox::levels
