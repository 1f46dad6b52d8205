#include <gtest/gtest.h>

#include <string>

#include "game/solver/board_model.h"
#include "game/gameplay/level_file.h"

namespace boltbox::levels {
namespace {

// One screw at the origin on layer 1 and one plate, described by its layer, rotation and outline.
LevelDocument OneScrewOnePlate(int plateLayer, float rotation, const std::string& outline, const char* attribute = "none") {
  const std::string text = R"({"version": 1,
    "plates": [{"id": "cover", "position": [0, 0, -0.5], "rotation": )" + std::to_string(rotation) +
                           R"(, "layer": )" + std::to_string(plateLayer) + R"(, "outline": )" + outline + R"(}],
    "screws": [{"id": "s", "position": [0, 0, 0], "layer": 1, "color": "red", "attribute": ")" + attribute + R"("}],
    "boxes": {"queue": [{"color": "red", "slots": ["normal"]}]}})";
  auto parsed = ParseLevel(text, "cover");
  EXPECT_TRUE(parsed.ok()) << (parsed.errors.empty() ? "" : parsed.errors[0].ToString());
  return parsed.ok() ? *parsed.document : LevelDocument{};
}

TEST(LevelCover, TheRingTestOfTheGame) {
  // A thin strip over the ring's right point (0.3, 0) only; moved right of it, over nothing.
  const std::string rightPoint = "[[0.25, -0.1], [2, -0.1], [2, 0.1], [0.25, 0.1]]";
  const std::string pastRing = "[[0.35, -0.1], [2, -0.1], [2, 0.1], [0.35, 0.1]]";
  // The same strip standing upright before a -90 degree turn lays it over the right point.
  const std::string upright = "[[-0.1, 0.25], [0.1, 0.25], [0.1, 2], [-0.1, 2]]";
  // Between the diagonal points (at half the radius) and the right point: the centre sits inside, no ring point does.
  const std::string betweenPoints = "[[0.18, -0.05], [0.28, -0.05], [0.28, 0.05], [0.18, 0.05]]";
  const std::string wholeScrew = "[[-1, -1], [1, -1], [1, 1], [-1, 1]]";
  struct Case {
    const char* name;
    int plateLayer;
    float rotation;
    std::string outline;
    const char* attribute;
    bool covered;
  } cases[] = {
      {"one ring point under a higher plate", 2, 0, rightPoint, "none", true},
      {"clear of every ring point", 2, 0, pastRing, "none", false},
      {"covering after the plate's rotation", 2, -90, upright, "none", true},
      {"turned between the ring points", 2, 45, upright, "none", false},
      {"inside the ring but on no point", 2, 0, betweenPoints, "none", false},
      {"same layer never blocks", 1, 0, wholeScrew, "none", false},
      {"lower layer never blocks", 0, 0, wholeScrew, "none", false},
      {"door screw's smaller ring passes under the strip's edge", 2, 0, rightPoint, "door", false},
      {"door screw under a whole plate", 2, 0, wholeScrew, "door", true},
  };
  for (const Case& c : cases) {
    const LevelDocument d = OneScrewOnePlate(c.plateLayer, c.rotation, c.outline, c.attribute);
    ASSERT_EQ(d.screws.size(), 1u) << c.name;
    EXPECT_EQ(!CoveringPlates(d, d.screws[0]).empty(), c.covered) << c.name;
  }
}

TEST(LevelCover, APlateCoversUntilItsLastHoldingScrewLeaves) {
  const std::string text = R"({"version": 1,
    "plates": [{"id": "top", "position": [0, 0, -0.5], "layer": 2, "outline": [[-2, -0.6], [2, -0.6], [2, 0.6], [-2, 0.6]],
                "holdingScrews": ["h1", "h2"]}],
    "screws": [{"id": "under", "position": [0, 0, 0], "layer": 1, "color": "red"},
               {"id": "h1", "position": [-1.5, 0, -0.5], "color": "red"},
               {"id": "h2", "position": [1.5, 0, -0.5], "color": "red"}],
    "boxes": {"queue": [{"color": "red", "slots": ["normal", "normal", "normal"]}]}})";
  auto parsed = ParseLevel(text, "hinge");
  ASSERT_TRUE(parsed.ok());
  auto built = BoardModel::Build(*parsed.document);
  const BoardModel& model = std::get<BoardModel>(built);
  const int under = model.IndexOf("under"), h1 = model.IndexOf("h1"), h2 = model.IndexOf("h2");
  const ScrewMask all = model.allScrews();
  EXPECT_TRUE(model.Covered(under, all));
  EXPECT_TRUE(model.Covered(under, all & ~Bit(h1)));  // hinged on h2: still counted as covering
  EXPECT_FALSE(model.Covered(under, all & ~Bit(h1) & ~Bit(h2)));
  EXPECT_FALSE(model.Covered(h1, all));
}

}  // namespace
}  // namespace boltbox::levels
