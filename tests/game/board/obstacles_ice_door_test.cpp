// Ice layers and doors on single screws, built by the obstacle builder.
#include <gtest/gtest.h>

#include "game/board/door_screw.h"
#include "game/board/ice_screw.h"
#include "game/board/part_ice.h"
#include "game/board/obstacles_fixture.h"
#include "platform/render/shape_renderer.h"

namespace boltbox::obstacles_test {
namespace {

using ObstacleIceTest = ObstacleBoard;
using ObstacleDoorTest = ObstacleBoard;

// Exercises the obstacles that sit on a single screw, ice and door, without a running level. A
// test adds screws and covers to the inactive board, calls Activate so that the starts run and the
// physics world is synced, then breaks layers or flips the door. Calls on the ice or door itself
// act at once, while calls through the screw are held back by a plate above it. Results are read
// from isReady, the trace and the renderers.
TEST_F(ObstacleIceTest, ThreeBreaksFreeTheScrewOneLayerAtATime) {
  Screw* screw = AddScrew("iced", {1, 2, 0}, 3, AttributeScrew::ice);
  Activate();
  IceScrew* ice = screw->ice.get();
  ASSERT_NE(ice, nullptr);
  ASSERT_EQ(ice->partIce.size(), 3u);
  EXPECT_FALSE(screw->isReady);
  // The ice sits 0.03 below its screw's centre, so a screw at y 2 puts it at 1.97.
  EXPECT_NEAR(ice->transform().position().y, 2 - 0.03f, 1e-5f);

  // A Ref tests false once its object is destroyed, so it can outlast the layer and be checked at
  // the end.
  const engine::Ref<PartIce> first = ice->partIce[0];
  for (int tap = 0; tap < 3; ++tap) {
    // Checked ahead of each break, so two breaks are shown not to be enough.
    EXPECT_FALSE(screw->isReady) << "before break " << tap;
    ice->Break();
    EXPECT_EQ(ice->countBreak, tap + 1);
  }
  EXPECT_TRUE(screw->isReady);
  EXPECT_FALSE(ice->gameObject().activeSelf());

  // A broken layer leaves the ice at once and shows its fragments falling; it is gone 2 s later.
  ASSERT_TRUE(first);
  EXPECT_EQ(first->gameObject().parent(), nullptr);
  EXPECT_FALSE(first->graphic->activeSelf());
  // No frame has run since the breaks, so this is where the fragment starts its fall.
  const engine::Vec3 start = first->piecesPart[0]->transform().position();
  engine.RunSeconds(1);
  ASSERT_TRUE(first);
  for (const auto& piece : first->piecesPart) {
    ASSERT_TRUE(piece->activeSelf());
    EXPECT_EQ(piece->GetComponent<engine::Rigidbody2D>()->bodyType(), engine::RigidbodyType2D::Dynamic);
  }
  EXPECT_LT(first->piecesPart[0]->transform().position().y, start.y - 1);
  // With the 1 s above, this ends 2.05 s after the break, just past the layer's life.
  engine.RunSeconds(1.05);
  EXPECT_FALSE(first);

  const auto breaks = Events("ice_break");
  ASSERT_EQ(breaks.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(breaks[i].fields["screw"], "iced");
    EXPECT_EQ(breaks[i].fields["layer"], i);
  }
}

TEST_F(ObstacleIceTest, AFourthBreakChangesNothing) {
  Screw* screw = AddScrew("iced", {0, 0, 0}, 0, AttributeScrew::ice);
  Activate();
  // Three calls use up the three layers; the fourth must neither raise countBreak nor trace an
  // event.
  for (int i = 0; i < 4; ++i) screw->ice->Break();
  EXPECT_EQ(screw->ice->countBreak, 3);
  EXPECT_EQ(Events("ice_break").size(), 3u);
}

TEST_F(ObstacleIceTest, ACoveredScrewKeepsItsLayersUntilUncovered) {
  Screw* screw = AddScrew("iced", {0, 0, 0}, 1, AttributeScrew::ice);
  engine::GameObject* cover = AddCover({0, 0});
  Activate();
  // Going through the screw takes the cover into account. Uncovered, three calls would free it.
  for (int i = 0; i < 3; ++i) screw->IceBreak();
  EXPECT_EQ(screw->ice->countBreak, 0);

  engine.Destroy(cover);
  engine.RunFrames(2);
  // Two calls leave one layer, which also shows that the covered calls were not saved up.
  for (int i = 0; i < 2; ++i) screw->IceBreak();
  EXPECT_EQ(screw->ice->countBreak, 2);
  EXPECT_FALSE(screw->isReady);
  screw->IceBreak();
  EXPECT_TRUE(screw->isReady);
}

TEST_F(ObstacleIceTest, LayersAndFragmentsDrawJustAboveTheScrew) {
  Screw* screw = AddScrew("iced", {0, 0, 0}, 4, AttributeScrew::ice);
  Activate();
  const auto renderers = screw->ice->gameObject().GetComponentsInChildren<engine::ShapeRenderer>(true);
  ASSERT_EQ(renderers.size(), 3u * 5u);  // per layer: the layer and four fragments
  for (const auto* r : renderers) {
    EXPECT_EQ(r->sortingLayerName(), "Layer4");
    // The screw's body is drawn at order 10 on the same sorting layer, so 11 puts the ice just
    // over it.
    EXPECT_EQ(r->sortingOrder(), 11);
  }
}

// Where the door's left leaf is drawn once its animation has played out.
float LeftLeafX(DoorScrew& door) {
  for (const auto& child : door.gameObject().children())
    if (child->name() == "leafLeft") return child->transform().localPosition().x;
  // A closed leaf also rests at 0, so without this failure a missing leaf would pass for a closed
  // door.
  ADD_FAILURE() << "no left leaf";
  return 0;
}

TEST_F(ObstacleDoorTest, StartStateSetsReadinessAndAnimation) {
  Screw* open = AddScrew("open", {-2, 0, 0}, 0, AttributeScrew::door, StatusDoor::open);
  Screw* closed = AddScrew("closed", {2, 0, 0}, 0, AttributeScrew::door, StatusDoor::close);
  Activate();
  // Time for the start animation to play out before the leaf positions are read.
  engine.RunSeconds(0.5);
  ASSERT_TRUE(open->door && closed->door);
  EXPECT_TRUE(open->isReady);
  EXPECT_FALSE(closed->isReady);
  EXPECT_EQ(open->door->doorSelected->state()->GetCurrent(0)->name(), "action");
  EXPECT_EQ(closed->door->doorSelected->state()->GetCurrent(0)->name(), "action2");
  EXPECT_LT(LeftLeafX(*open->door), -0.2f);
  EXPECT_NEAR(LeftLeafX(*closed->door), 0, 1e-4f);
  EXPECT_TRUE(Events("door_toggle").empty());  // the start state is not a toggle
}

TEST_F(ObstacleDoorTest, ChangeStatusFlipsBothWays) {
  Screw* screw = AddScrew("door", {0, 0, 0}, 2, AttributeScrew::door, StatusDoor::open);
  Activate();
  DoorScrew& door = *screw->door;
  // The door starts open, so the first flip closes it.
  const struct {
    StatusDoor state;
    bool ready;
    const char* animation;
  } steps[] = {{StatusDoor::close, false, "action2"}, {StatusDoor::open, true, "action"},
               {StatusDoor::close, false, "action2"}};
  for (const auto& step : steps) {
    door.ChangeStatus();
    engine.RunSeconds(0.4);
    // statusStart follows the flips; it holds the current state, not just the initial one.
    EXPECT_EQ(door.statusStart, step.state);
    EXPECT_EQ(screw->isReady, step.ready);
    EXPECT_EQ(door.doorSelected->state()->GetCurrent(0)->name(), step.animation);
    EXPECT_EQ(LeftLeafX(door) < -0.2f, step.ready) << "the leaves show the state";
  }
  const auto toggles = Events("door_toggle");
  ASSERT_EQ(toggles.size(), 3u);
  // Compares the whole object, so an extra field in the event fails too.
  EXPECT_EQ(toggles[0].fields, (nlohmann::json{{"screw", "door"}, {"open", false}}));
  EXPECT_EQ(toggles[1].fields["open"], true);
}

TEST_F(ObstacleDoorTest, ACoveredDoorIsFrozen) {
  Screw* screw = AddScrew("door", {0, 0, 0}, 0, AttributeScrew::door, StatusDoor::close);
  // The plate spans x -0.5 to 1.5 and the screw -0.3 to 0.3, so it is fully covered though off
  // centre.
  AddCover({0.5f, 0});
  Activate();
  // Asked through the screw, which leaves a covered door alone.
  screw->ChangeStatusDoor();
  EXPECT_EQ(screw->door->statusStart, StatusDoor::close);
  EXPECT_FALSE(screw->isReady);
}

TEST_F(ObstacleDoorTest, DoorDrawsAboveTheScrewOnItsLayer) {
  Screw* screw = AddScrew("door", {0, 0, 0}, 6, AttributeScrew::door);
  Activate();
  const auto renderers = screw->door->gameObject().GetComponentsInChildren<engine::ShapeRenderer>(true);
  ASSERT_FALSE(renderers.empty());
  for (const auto* r : renderers) {
    EXPECT_EQ(r->sortingLayerName(), "Layer6");
    EXPECT_EQ(r->sortingOrder(), 11);
  }
  EXPECT_EQ(screw->door->doorSelected->sortingLayerName, "Layer6");
}

}  // namespace
}  // namespace boltbox::obstacles_test
