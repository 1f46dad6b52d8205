/*
 * Generates levels from fixed seeds and checks what comes out: the text parses with pieces
 * required, the solver wins it, the plates stay on the board and obstacles keep to the unlock
 * schedule. Generate returns the text, the document and the solve result together, so a test can
 * read whichever it needs from one run. The obstacle cases take their level numbers from
 * FeatureSchedule and move with it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/solver/board_model.h"
#include "game/solver/cover_geometry.h"
#include "level_generator.h"

namespace boltbox::levels {
namespace {

GeneratedLevel Generate(std::uint64_t seed, int level) {
  GenerateOptions options;
  options.seed = seed;
  options.level = level;
  options.candidates = 2;
  auto generated = GenerateLevel(options);
  // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
  // After a failure the caller goes on with a default level.
  EXPECT_TRUE(generated.has_value()) << "level " << level;
  return generated ? *generated : GeneratedLevel{};
}

TEST(LevelGenerator, SameSeedSameFileOtherSeedOtherFile) {
  const GeneratedLevel a = Generate(11, 40), b = Generate(11, 40), c = Generate(12, 40);
  // Without this, two empty texts would pass as equal below.
  EXPECT_FALSE(a.text.empty());
  EXPECT_EQ(a.text, b.text);
  EXPECT_NE(a.text, c.text);
}

TEST(LevelGenerator, LevelsAreShippableWinnableAndFair) {
  for (int level : {2, 9, 13, 17, 21, 25, 60, 140, 200}) {
    const GeneratedLevel g = Generate(3, level);
    const auto parsed = ParseLevel(g.text, "generated", {.piecesRequired = true});
    // The message is built only when the assertion fails, so errors.front() is not touched on a
    // level that parsed.
    ASSERT_TRUE(parsed.ok()) << "level " << level << ": " << parsed.errors.front().ToString();
    EXPECT_EQ(g.solve.status, SolveStatus::winnable) << level;
    const LevelDocument& d = *parsed.document;
    for (const LevelPlate& plate : d.plates) {
      // The limits apply to the placed outline, not the one stored in the plate. The board is a
      // rectangle, so once every corner is inside, the straight edges between them are too.
      const PlacedPlate placed = PlacePlate(plate);
      for (auto v : placed.outline) {
        EXPECT_TRUE(v.x >= kBoardMinX && v.x <= kBoardMaxX && v.y >= kBoardMinY && v.y <= kBoardMaxY)
            << "level " << level << " plate " << plate.id;
      }
      // A higher plate either covers a ring point or leaves the screw out of a tap's reach.
      for (const LevelScrew& s : d.screws) {
        // Plates on the screw's own layer or below never block it, so they may lie as close as
        // they like.
        if (plate.layer <= s.layer) continue;
        const auto ring = CheckRing({s.position.x, s.position.y}, RingRadius(s));
        bool covers = false;
        for (auto p : ring) covers = covers || placed.Contains(p);
        if (!covers) {
          EXPECT_GE(placed.EdgeDistance({s.position.x, s.position.y}), kTapRadius)
              << "level " << level << " plate " << plate.id << " screw " << s.id;
        }
      }
    }
  }
}

// The first case sits exactly on the ice unlock level, where ice must still be absent; the others
// sit one level past an unlock, where the new obstacle must be present.
TEST(LevelGenerator, ObstaclesStartTheLevelAfterTheirUnlock) {
  const FeatureSchedule f;
  struct Case {
    int level;
    bool ice, chain, rope, door, shape;
  } cases[] = {
      {f.ice, false, false, false, false, false},         {f.ice + 1, true, false, false, false, false},
      {f.chain + 1, false, true, false, false, false},    {f.rope + 1, false, false, true, false, false},
      {f.door + 1, false, false, false, true, false},     {f.specialScrew + 1, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    const LevelDocument d = Generate(5, c.level).document;
    bool ice = false, door = false, shape = false;
    for (const auto& s : d.screws) {
      ice = ice || s.attributeScrew == AttributeScrew::ice;
      door = door || s.attributeScrew == AttributeScrew::door;
      shape = shape || s.typeScew != TypeScew::normal;
    }
    // Earlier obstacles may recur on a later board; the new one must be there, none not yet unlocked.
    auto expect = [&c](const char* what, bool present, bool introducedHere, int unlock) {
      if (introducedHere) {
        EXPECT_TRUE(present) << what << " missing on level " << c.level;
      }
      // The unlock level itself still counts as locked: with an unlock at 20, level 20 must have
      // none and level 21 may.
      if (c.level <= unlock) {
        EXPECT_FALSE(present) << what << " before its unlock on level " << c.level;
      }
    };
    expect("ice", ice, c.ice, f.ice);
    expect("chain", !d.chains.empty(), c.chain, f.chain);
    expect("rope", !d.ropes.empty(), c.rope, f.rope);
    expect("door", door, c.door, f.door);
    expect("special screw", shape, c.shape, f.specialScrew);
  }
}

TEST(LevelGenerator, LevelOneTeachesWithNothingCovered) {
  const LevelDocument d = Generate(1, 1).document;
  EXPECT_LE(d.screws.size(), 6u);
  EXPECT_EQ(d.screwFocus.size(), d.screws.size());
  for (const auto& s : d.screws) EXPECT_TRUE(CoveringPlates(d, s).empty()) << s.id;
  EXPECT_TRUE(d.chains.empty() && d.ropes.empty());
  // Following the hand wins: each focus screw in turn goes straight into the open box.
  const SolveResult r = Solve(d);
  ASSERT_EQ(r.status, SolveStatus::winnable);
  // A full holding row loses, so a path that parks one screw needs two slots. A minimum of 1 means
  // no screw ever has to wait there.
  EXPECT_EQ(r.metrics.minHoldingRow, 1);
}

}  // namespace
}  // namespace boltbox::levels
