// How the queue's boxes look: the open one lit and full size, the waiting one on deck smaller and
// veiled, those stacked behind it or gone to the exit not drawn at all.
#include "game/gameplay/box_look.h"

#include <gtest/gtest.h>

#include "game/board/box_controller.h"
#include "game/board/box_screw.h"
#include "game/board/generic_slot_controller.h"
#include "game/gameplay/holding_tray.h"
#include "game/state/event_dispatcher.h"
#include "platform/anim/skeleton_renderer.h"
#include "platform/engine/transform.h"
#include "platform/render/shape_renderer.h"
#include "support/board_harness.h"

namespace boltbox {
namespace {

struct BoxLookTest : ::testing::Test {
  testsupport::BoardHarness board{testsupport::LevelFixture("board/same_colour_queue.json")};

  BoxScrew& Box(int i) { return *board.level().boxController->boxs.at(static_cast<std::size_t>(i)); }
  BoxLook& Look(int i) { return *Box(i).gameObject().GetComponent<BoxLook>(); }
  bool Drawn(int i) { return Box(i).gameObject().GetComponent<engine::anim::SkeletonRenderer>()->enabled(); }
  float Scale(int i) { return Box(i).transform().localScale().x; }
};

TEST_F(BoxLookTest, TheOpenBoxIsLitAndFullSizeAndTheWaitingOneOfItsColourIsNot) {
  board.Run(1.0);
  ASSERT_EQ(Box(0).color, Box(1).color);
  EXPECT_TRUE(Look(0).opened());
  EXPECT_FLOAT_EQ(Look(0).lit(), 1);
  EXPECT_FLOAT_EQ(Scale(0), 1);
  EXPECT_EQ(Look(0).veil->color().a, 0) << "no veil on the open box";
  EXPECT_GT(Look(0).glow->lit, 0.9f);

  EXPECT_FALSE(Look(1).opened());
  EXPECT_FLOAT_EQ(Look(1).lit(), 0);
  EXPECT_FLOAT_EQ(Scale(1), BoxLook::kWaitingScale);
  EXPECT_FLOAT_EQ(Look(1).veil->color().a, BoxLook::kVeilAlpha);
  EXPECT_EQ(Look(1).glow->lit, 0);
  EXPECT_TRUE(Drawn(0) && Drawn(1));
}

TEST_F(BoxLookTest, BoxesOffThePlayAreaAreNotDrawnAndTheNextOneBouncesInWhenItOpens) {
  board.Run(1.0);
  EXPECT_FALSE(Drawn(2) || Drawn(3)) << "stacked behind the one on deck";
  EXPECT_TRUE(Look(2).hidden() && Look(3).hidden());

  board.Tap("r1");
  board.Tap("r2");
  // The full box closes, leaves for the exit and the one on deck moves in and opens.
  float largest = 0;
  for (int frame = 0; frame < 150; ++frame) {
    board.Frames(1);
    if (Look(1).opened()) largest = std::max(largest, Scale(1));
  }
  EXPECT_TRUE(Look(1).opened());
  EXPECT_GT(largest, 1.05f) << "a short bounce past full size";
  EXPECT_FLOAT_EQ(Scale(1), 1) << "settled";
  EXPECT_FALSE(Drawn(0)) << "gone to the exit";
  EXPECT_TRUE(Drawn(2)) << "the next one came on deck";
  EXPECT_FALSE(Drawn(3));
}

// The holding row's tray spans its open slots and follows them as the hole opens another.
TEST(HoldingTray, SpansTheOpenSlotsAndWidensWhenOneOpens) {
  testsupport::BoardHarness board(R"({
    "version": 1, "plates": [],
    "screws": [{"id": "r1", "position": [0, -2, 0], "color": "red"}],
    "boxes": {"queue": [{"color": "red", "slots": ["normal"]}]},
    "holdingRow": {"slots": [[-1.5, 0], [-0.5, 0], [0.5, 0], [1.5, 0], [2.5, 0]], "active": 2}
  })");
  board.Run(0.5);
  auto& row = *board.level().genericSlotController;
  const HoldingTray& tray = *row.gameObject().GetComponent<HoldingTray>();
  // Two open slots at -1.5 and -0.5, the row slid to centre them.
  EXPECT_NEAR(tray.left(), -1.5f - HoldingTray::kMargin, 1e-4f);
  EXPECT_NEAR(tray.right(), -0.5f + HoldingTray::kMargin, 1e-4f);
  EXPECT_NEAR(row.transform().position().x, 1, 1e-4f);
  PostEvent(&row, EventID::PowerUpHole);
  board.Run(1.0);
  EXPECT_EQ(row.slotScrews.size(), 3u);
  EXPECT_NEAR(tray.right(), 0.5f + HoldingTray::kMargin, 0.01f) << "widened to the new slot";
  EXPECT_NEAR(row.transform().position().x, 0.5f, 1e-4f) << "and centred again";
}

}  // namespace
}  // namespace boltbox
