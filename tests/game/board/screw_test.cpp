/*
 * Follows a screw on a live board from the test of whether it may leave to its landing in a slot.
 * CheckOut looks at eight points, fixed at start around the head, for plates on higher layers.
 * SetNewPos frees the screw from its plate and door at once and flies it over the following
 * frames, or turns it back when a rope ties it to a blocked partner. The tests place their
 * objects, call Begin and, where a move is involved, step the engine to chosen moments to read
 * positions, colliders and parents.
 */
#include "game/board/screw.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/board/panels.h"
#include "game/board/rope.h"
#include "game/board/slot_screw.h"
#include "game/state/event_dispatcher.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/hinge_joint2d.h"
#include "platform/physics/rigidbody2d.h"
#include "game/board/board_fixture_a.h"

namespace boltbox {
namespace {

using board_a::BoardFixtureA;
using board_a::Box;
using board_a::kHeadRadius;
using board_a::PlateDepth;
using engine::Vec2;
using engine::Vec3;

constexpr int kScrewLayer = 1;
constexpr float kBoardScrewDepth = -1.15f;  // in front of its layer-1 plate
// For example, 0.655 seconds is 786 frames, 0.275 is 330, and a third of 0.105 is 42.
constexpr double kFineFps = 1200;           // every wait of the moves is a whole number of frames

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The order is part of the check, since the points are compared index by index. The diagonal
// points lie r / 2 out on each axis, about 0.71 r from the centre, so inside the rim.
std::vector<Vec2> RingOffsets(float r) {
  return {{0, r}, {r, 0}, {-r, 0}, {0, -r}, {-r / 2, r / 2}, {r / 2, r / 2}, {-r / 2, -r / 2}, {r / 2, -r / 2}};
}

TEST(ScrewCheckRing, EightPointsAroundTheHeadInOrder) {
  for (const auto attribute : {AttributeScrew::none, AttributeScrew::door}) {
    SCOPED_TRACE(std::string(ToName(attribute)));
    BoardFixtureA b;
    Screw* screw = b.AddScrew("s", {1, 2, kBoardScrewDepth}, kScrewLayer, attribute);
    b.Begin();

    // The door's smaller head is measured after it is scaled down.
    const float r = attribute == AttributeScrew::door ? kHeadRadius * 0.45f : kHeadRadius;
    const auto offsets = RingOffsets(r);
    ASSERT_EQ(screw->posCheckOut.size(), offsets.size());
    for (std::size_t i = 0; i < offsets.size(); ++i)
      ExpectNear(screw->posCheckOut[i], {1 + offsets[i].x, 2 + offsets[i].y, kBoardScrewDepth});
    EXPECT_EQ(screw->layerMask, 1);
  }
}

TEST(ScrewCheckRing, StaysWhereTheScrewStarted) {
  BoardFixtureA b;
  Screw* screw = b.AddScrew("s", {0, 0, kBoardScrewDepth}, kScrewLayer);
  // The cover spans x 4 to 6, over the place the screw is moved to. CheckOut must still say free,
  // because it looks at the ring left at the origin.
  b.AddCover(2, Box({5, 0}, {1, 1}));
  b.Begin();
  const auto ring = screw->posCheckOut;

  screw->transform().setPosition({5, 0, kBoardScrewDepth});
  b.engine.RunFrames(2);

  EXPECT_EQ(screw->posCheckOut, ring);
  EXPECT_TRUE(screw->CheckOut());
}

struct CoverCase {
  std::string name;
  int layer;
  std::vector<Vec2> outline;
  AttributeScrew attribute = AttributeScrew::none;
  bool tagged = true;
  bool free;
  std::optional<float> depth = {};  // nearer the viewer than the screw, so only the layer decides
};

std::vector<CoverCase> CoverCases() {
  std::vector<CoverCase> cases;
  const auto offsets = RingOffsets(kHeadRadius);
  // Each cover is 0.02 wide and centred on a single ring point, so every one of the eight has to
  // block by itself.
  for (std::size_t i = 0; i < offsets.size(); ++i)
    cases.push_back({"only ring point " + std::to_string(i), 2, Box(offsets[i], {0.01f, 0.01f}), {}, true, false});
  const auto all = Box({0, 0}, {2, 2});
  const auto rightEdge = Box({0.6f, 0}, {0.4f, 2});  // from x = 0.2 rightwards
  // The centre is not a ring point, so a small cover there does not block.
  cases.push_back({"centre only", 2, Box({0, 0}, {0.05f, 0.05f}), {}, true, true});
  cases.push_back({"between ring points", 2, Box({0.24f, 0.24f}, {0.01f, 0.01f}), {}, true, true});
  cases.push_back({"same layer", 1, all, {}, true, true, -5.0f});
  cases.push_back({"lower layer", 0, all, {}, true, true, -5.0f});
  cases.push_back({"higher untagged collider", 2, all, {}, false, true});
  // The same plate edge, starting at x 0.2, reaches the rightmost point of the plain ring but not
  // that of the door ring, which is 0.45 times as wide.
  cases.push_back({"edge over a plain screw", 2, rightEdge, AttributeScrew::none, true, false});
  cases.push_back({"edge misses the smaller door ring", 2, rightEdge, AttributeScrew::door, true, true});
  return cases;
}

TEST(ScrewCheckOut, OnlyHigherPlatesOverARingPointBlock) {
  for (const CoverCase& c : CoverCases()) {
    SCOPED_TRACE(c.name);
    BoardFixtureA b;
    Screw* screw = b.AddScrew("s", {0, 0, kBoardScrewDepth}, kScrewLayer, c.attribute);
    engine::GameObject* cover = b.AddCover(c.layer, c.outline, c.depth);
    if (!c.tagged) cover->setTag("Untagged");
    b.Begin();
    EXPECT_EQ(screw->CheckOut(), c.free);
  }
}

struct MoveTiming {
  float time;
  double toArrival;
};

TEST(ScrewMove, TapAndHopTakeOutFlightAndIn) {
  for (const MoveTiming m : {MoveTiming{0.2f, 0.75}, MoveTiming{0.105f, 0.655}}) {
    SCOPED_TRACE(m.time);
    BoardFixtureA b;
    Screw* screw = b.AddScrew("s", {0, 0, kBoardScrewDepth}, kScrewLayer);
    SlotScrew* slot = b.AddSlot("slot", {2, 6, 0});
    b.Begin();

    std::optional<double> ropeAt, completeAt, arriveAt;
    const double t0 = b.engine.time().time;
    screw->actionConnectRope = [&] { ropeAt = b.engine.time().time - t0; };
    // The arrival callback is passed before the completion one, although completion fires first,
    // when the flight ends 0.275 seconds before arrival.
    screw->SetNewPos(
        slot, m.time, false, [&] { arriveAt = b.engine.time().time - t0; },
        [&] { completeAt = b.engine.time().time - t0; });

    // Stopping one frame early and then running one more pins the arrival to that frame.
    b.engine.RunSeconds(m.toArrival - 1 / kFineFps, kFineFps);
    EXPECT_FALSE(arriveAt);
    EXPECT_NE(screw->transform().parent(), &slot->transform());
    b.engine.RunFrames(1, kFineFps);
    ASSERT_TRUE(arriveAt && ropeAt && completeAt);
    EXPECT_NEAR(*arriveAt, m.toArrival, 1e-6);
    EXPECT_NEAR(*ropeAt, 0.275 + m.time / 3, 1e-6);
    EXPECT_NEAR(*completeAt, 0.275 + m.time, 1e-6);
    EXPECT_FALSE(screw->actionConnectRope);
    EXPECT_EQ(screw->transform().parent(), &slot->transform());
    EXPECT_EQ(slot->screw.get(), screw);
    ExpectNear(screw->transform().position(), slot->transform().position());
  }
}

TEST(ScrewMove, LeavingThePlateLetsItSwingOnTheOtherScrew) {
  BoardFixtureA b;
  Panels* plate = b.AddPlate("p", 1, Box({0, 0}, {2, 0.5f}), {0, 0});
  Screw* leaving = b.AddHoldingScrew(*plate, "a", {-1.5f, 0});
  Screw* staying = b.AddHoldingScrew(*plate, "b", {1.5f, 0});
  SlotScrew* slot = b.AddSlot("slot", {0, 6, 0});
  b.Begin();

  leaving->SetNewPos(slot, 0.2f, true, nullptr, nullptr);

  // All at once, before the screw has moved.
  EXPECT_TRUE(leaving->disable);
  EXPECT_FALSE(leaving->circleCollider->enabled());
  EXPECT_EQ(leaving->rb->bodyType(), engine::RigidbodyType2D::Static);
  EXPECT_EQ(leaving->transform().parent(), nullptr);
  ExpectNear(leaving->transform().position(), {-1.5f, 0, PlateDepth(1) - 0.15f});
  ASSERT_EQ(plate->screwsIn.size(), 1u);
  EXPECT_EQ(plate->screwsIn.front().get(), staying);
  EXPECT_TRUE(plate->hingleJoint2D->enabled());
  EXPECT_EQ(plate->hingleJoint2D->connectedBody(), staying->rb.get());

  b.engine.RunSeconds(1);
  EXPECT_EQ(leaving->transform().parent(), &slot->transform());
  EXPECT_FALSE(leaving->circleCollider->enabled());
  EXPECT_EQ(leaving->rb->bodyType(), engine::RigidbodyType2D::Static);
  // A plate still fixed would keep a rotation of exactly zero, so a bare inequality is enough to
  // show the swing.
  EXPECT_NE(plate->transform().rotationZ(), 0.0f);
}

TEST(ScrewMove, LeavingForgetsTheDoor) {
  BoardFixtureA b;
  Screw* screw = b.AddScrew("s", {0, 0, kBoardScrewDepth}, kScrewLayer, AttributeScrew::door);
  SlotScrew* slot = b.AddSlot("slot", {0, 6, 0});
  b.Begin();
  // The screw drops its own reference, so a separate one is kept to see the door object itself
  // destroyed.
  const engine::Ref<DoorScrew> door = screw->door;
  ASSERT_TRUE(screw->HasDoor());

  screw->SetNewPos(slot, 0.2f, false, nullptr, nullptr);
  EXPECT_FALSE(screw->HasDoor());
  b.engine.RunFrames(1);
  EXPECT_FALSE(door);
}

TEST(ScrewDeActiveRbScrew, SwitchesOnlyScrewsStillOnTheBoard) {
  BoardFixtureA b;
  Screw* onBoard = b.AddScrew("on", {-1, 0, kBoardScrewDepth}, kScrewLayer);
  Screw* left = b.AddScrew("left", {1, 0, kBoardScrewDepth}, kScrewLayer);
  SlotScrew* slot = b.AddSlot("slot", {0, 6, 0});
  b.Begin();
  left->SetNewPos(slot, 0.2f, false, nullptr, nullptr);
  b.engine.RunSeconds(1);

  // The flag says whether colliders should be on: false switches them off and true back on. The
  // screw already in the slot must ignore it.
  PostEvent(nullptr, EventID::DeActiveRbScrew, false);
  EXPECT_FALSE(onBoard->circleCollider->enabled());
  PostEvent(nullptr, EventID::DeActiveRbScrew, true);
  EXPECT_TRUE(onBoard->circleCollider->enabled());
  EXPECT_FALSE(left->circleCollider->enabled());
}

// The tapped screw is tied to a partner under a higher plate, so the rope holds it back.
struct SpringBackCase {
  std::string name;
  Vec3 slot;
  float ropeLength;
  float stopHeight;  // where the flight must turn back
};

TEST(ScrewSpringBack, TurnsAtRopeLengthOrNearTheSlotAndComesHome) {
  const std::vector<SpringBackCase> cases = {
      {"rope taut", {0, 8, kBoardScrewDepth}, 2, 1},  // partner at y = -1
      {"near the slot", {0, 6, kBoardScrewDepth}, 100, 3.5f},  // 2.5 short of it
  };
  for (const SpringBackCase& c : cases) {
    SCOPED_TRACE(c.name);
    BoardFixtureA b;
    Screw* tapped = b.AddScrew("tapped", {0, 0, kBoardScrewDepth}, kScrewLayer);
    Screw* partner = b.AddScrew("partner", {0, -1, kBoardScrewDepth}, kScrewLayer);
    // The cover blocks the partner, so the tapped screw is free to go but the rope cannot let it
    // leave.
    b.AddCover(2, Box({0, -1}, {0.6f, 0.6f}));
    auto* ropeObject = engine::GameObject::Create("rope");
    ropeObject->SetActive(false);
    auto* rope = ropeObject->AddComponent<Rope>();
    rope->startScrew = tapped;
    rope->endScrew = partner;
    rope->distanceScrew = c.ropeLength;
    tapped->SetDataRopeConnect(rope);
    partner->SetDataRopeConnect(rope);
    SlotScrew* slot = b.AddSlot("slot", c.slot);
    b.Begin();
    const Vec3 home = tapped->transform().position();
    const auto ring = tapped->posCheckOut;

    // Marked by hand so that the check below sees the spring-back give the slot up.
    slot->deposit = true;
    const double t0 = b.engine.time().time;
    tapped->SetNewPos(slot, 0.2f, true, nullptr, nullptr);
    EXPECT_EQ(b.Count("rope_spring_back"), 1);
    EXPECT_FALSE(tapped->circleCollider->enabled());

    constexpr double fps = 600;
    float peak = home.y;
    double peakAt = t0;
    // The window is the 0.275 seconds before the flight plus the 0.2 second flight out. The
    // highest point seen, and its time, mark the turn.
    while (b.engine.time().time - t0 < 0.275 + 0.2) {
      b.engine.RunFrames(1, fps);
      const float y = tapped->transform().position().y;
      if (y > peak) {
        peak = y;
        peakAt = b.engine.time().time;
      }
    }
    // The screw moves in frame steps, and 8 units in 0.2 seconds is about 0.067 a frame, so the
    // turn may come a little late but not early.
    EXPECT_GE(peak, c.stopHeight);
    EXPECT_LT(peak, c.stopHeight + 0.15f);
    EXPECT_FALSE(slot->deposit);
    EXPECT_FALSE(slot->screw);
    EXPECT_EQ(tapped->transform().parent(), &b.board->transform());
    EXPECT_FALSE(tapped->disable);

    // The way home takes a little over 0.2 seconds from the turn: at 0.2 the screw is still above
    // its place with the collider off, and 0.05 seconds and two frames later it has landed. The
    // turn comes after the 0.275 second wait, so the time left to run here is positive.
    b.engine.RunSeconds(peakAt + 0.2 - b.engine.time().time, fps);
    EXPECT_GT(tapped->transform().position().y, home.y + 1e-3f);
    EXPECT_FALSE(tapped->circleCollider->enabled());
    b.engine.RunSeconds(0.05 + 2 / fps, fps);
    ExpectNear(tapped->transform().position(), home);
    EXPECT_TRUE(tapped->circleCollider->enabled());
    EXPECT_EQ(tapped->rb->bodyType(), engine::RigidbodyType2D::Kinematic);
    EXPECT_EQ(tapped->posCheckOut, ring);
    EXPECT_TRUE(tapped->CheckOut());
  }
}

}  // namespace
}  // namespace boltbox
