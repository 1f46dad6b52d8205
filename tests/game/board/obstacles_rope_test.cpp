// Ropes tying two screws: wiring, roles, the partner without a slot, the snap and the spring-back.
#include <gtest/gtest.h>

#include "game/board/end_tip.h"
#include "game/board/obstacles_fixture.h"
#include "game/board/rope.h"
#include "platform/physics/hinge_joint2d.h"
#include "platform/render/shape_renderer.h"

#include <algorithm>
#include <variant>

namespace boltbox::obstacles_test {
namespace {

// Ties two screws on the hand-built board and drives the rope directly, with no level running.
// GetStatusMoveConnect takes the tapped screw, makes it the leading end and says whether the
// partner can follow. MoveEndScrew then looks for the partner's slot and, finding none, lets the
// rope snap shortly after. A covered partner instead makes the tapped screw spring back. Ropes are
// tied before Activate, so that their starts run with the rest of the tree.
class ObstacleRopeTest : public ObstacleBoard {
 protected:
  // The start tip goes on a and the end tip on b.
  Rope* Tie(Screw& a, Screw& b) {
    return BuildRope(*board, LevelRope{a.gameObject().name(), b.gameObject().name()}, a, b);
  }
};

// The longest straight piece of rope drawn, in world units.
float LongestDrawnPiece(const Rope& rope) {
  float longest = 0;
  for (const auto* shape : rope.gameObject().GetComponentsInChildren<engine::ShapeRenderer>()) {
    const auto* line = std::get_if<engine::PolylineShape>(&shape->shape());
    // Skips shapes that are not lines and ones that are not drawn.
    if (!line || !shape->enabled()) continue;
    const engine::Transform& t = shape->transform();
    // Written as i + 1 < size because size() - 1 would wrap round on an empty line.
    for (std::size_t i = 0; i + 1 < line->points.size(); ++i) {
      // The points are local to the shape, so they are taken to world space before measuring.
      const engine::Vec3 a = t.TransformPoint({line->points[i].x, line->points[i].y, 0});
      const engine::Vec3 b = t.TransformPoint({line->points[i + 1].x, line->points[i + 1].y, 0});
      longest = std::max(longest, (b - a).xy().Length());
    }
  }
  return longest;
}

TEST_F(ObstacleRopeTest, RopeRidesBothScrewsWithATautLengthOneUnitPastRest) {
  Screw* a = AddScrew("a", {-1, 0, 0}, 3);
  Screw* b = AddScrew("b", {2, 4, 0}, 1);
  Rope* rope = Tie(*a, *b);
  Activate();
  // The screws are 3 apart in x and 4 in y, so the rest length is 5 and the taut length 5 + 1 = 6.
  EXPECT_FLOAT_EQ(rope->distanceDefault, 5);
  EXPECT_FLOAT_EQ(rope->distanceScrew, 6);
  EXPECT_EQ(a->ropeConnect.get(), rope);
  EXPECT_EQ(b->ropeConnect.get(), rope);
  EXPECT_TRUE(a->HasRope() && b->HasRope());

  ASSERT_TRUE(rope->startTip && rope->endTip);
  EXPECT_EQ(rope->startTip->parent(), &a->gameObject());
  EXPECT_EQ(rope->endTip->parent(), &b->gameObject());
  // The joint sits on the screw and holds the tip's body.
  auto* hinge = b->gameObject().GetComponent<engine::HingeJoint2D>();
  ASSERT_NE(hinge, nullptr);
  EXPECT_EQ(hinge->connectedBody(), rope->endTip->GetComponent<engine::Rigidbody2D>());
  EXPECT_TRUE(rope->endTip->GetComponent<EndTip>()->tipFollow);
  ASSERT_TRUE(rope->spriteRender);
  EXPECT_EQ(rope->spriteRender->sortingLayerName(), "Layer3");
  // One below the screw bodies' order of 10, and on a's sorting layer, not b's.
  EXPECT_EQ(rope->spriteRender->sortingOrder(), 9);

  // The end tip stays pinned on its screw however it is pushed.
  rope->endTip->transform().setLocalPosition({0.5f, 0.5f, 0});
  engine.RunFrames(1);
  // A single frame is enough to put the tip back at exactly zero.
  EXPECT_EQ(rope->endTip->transform().localPosition(), (engine::Vec3{}));
}

TEST_F(ObstacleRopeTest, TappedScrewAlwaysLeads) {
  Screw* a = AddScrew("a", {-1, 0, 0});
  Screw* b = AddScrew("b", {1, 0, 0});
  Rope* rope = Tie(*a, *b);
  Activate();
  // The sequence swaps the roles, swaps them back, then taps the same end twice running.
  for (Screw* tapped : {b, a, a}) {
    // Each pass leaves the partner not ready, so both are reset before the next.
    b->isReady = a->isReady = true;
    EXPECT_TRUE(rope->GetStatusMoveConnect(*tapped));
    Screw* partner = tapped == a ? b : a;
    EXPECT_EQ(rope->startScrew.get(), tapped);
    EXPECT_EQ(rope->endScrew.get(), partner);
    EXPECT_FALSE(partner->isReady);
    EXPECT_TRUE(tapped->isReady);
  }
}

TEST_F(ObstacleRopeTest, CoveredPartnerStaysAsItIs) {
  Screw* a = AddScrew("a", {-1, 0, 0});
  Screw* b = AddScrew("b", {3, 0, 0});
  Rope* rope = Tie(*a, *b);
  // The plate spans x 2 to 4, so it covers b and leaves a clear at -1.
  AddCover({3, 0});
  Activate();
  // Refused because the partner is covered, and its readiness must not be touched on the way.
  EXPECT_FALSE(rope->GetStatusMoveConnect(*a));
  EXPECT_TRUE(b->isReady);
  EXPECT_FALSE(a->CheckMoveAllScrew());
}

TEST_F(ObstacleRopeTest, LockedPartnerComesOutWhenUncovered) {
  const struct {
    const char* name;
    AttributeScrew attribute;
    StatusDoor door;
  } partners[] = {{"iced", AttributeScrew::ice, StatusDoor::open}, {"closed door", AttributeScrew::door, StatusDoor::close}};
  // The pairs stand at -4 and -3, then at 0 and 1, so they keep clear of each other.
  float x = -4;
  for (const auto& p : partners) {
    SCOPED_TRACE(p.name);
    Screw* tapped = AddScrew(std::string("tapped ") + p.name, {x, 0, 0});
    Screw* partner = AddScrew(p.name, {x + 1, 0, 0}, 0, p.attribute, p.door);
    Rope* rope = Tie(*tapped, *partner);
    // On the second pass the tree is already active; the call still runs a frame and syncs the
    // physics for the new pair.
    Activate();
    EXPECT_FALSE(partner->isReady);
    // Ice or a closed door does not hold the partner back; only a cover does.
    EXPECT_TRUE(rope->GetStatusMoveConnect(*tapped));
    x += 4;
  }
}

TEST_F(ObstacleRopeTest, PartnerWithoutSlotStaysAndTheRopeSnapsSoonAfter) {
  Screw* a = AddScrew("a", {-1, 0, 0});
  Screw* b = AddScrew("b", {1, 0, 0});
  // The rope destroys itself after the snap, so it is watched through a Ref.
  const engine::Ref<Rope> rope(Tie(*a, *b));
  Activate();
  // b is the tapped end here, which makes a the partner and puts b's name in the snap event.
  ASSERT_TRUE(rope->GetStatusMoveConnect(*b));
  EXPECT_FALSE(a->isReady);

  rope->MoveEndScrew();  // no level running: there is no slot for anyone
  EXPECT_TRUE(rope->stopActionMoventConnect);
  EXPECT_FALSE(a->ropeConnect);
  EXPECT_TRUE(a->isReady) << "uncovered, so ready again";
  EXPECT_FALSE(a->HasRope() || b->HasRope());
  // The snap is due 0.1 s after the move, and the checks at 0.08 s and 0.12 s bracket it.
  engine.RunSeconds(0.08);
  EXPECT_TRUE(Events("rope_snap").empty());

  engine.RunSeconds(0.04);
  ASSERT_EQ(Events("rope_snap").size(), 1u);
  EXPECT_EQ(Events("rope_snap")[0].fields["screw"], "b");
  ASSERT_TRUE(rope);
  auto* startTip = rope->startTip.get();
  auto* endTip = rope->endTip.get();
  // The tips now belong to the rope, so they can fly off without the screws and go when it goes.
  EXPECT_EQ(startTip->parent(), &rope->gameObject());
  EXPECT_EQ(endTip->parent(), &rope->gameObject());
  // While enabled, this would pin the tip in place each frame; the joints must let go for the same
  // reason.
  EXPECT_FALSE(endTip->GetComponent<EndTip>()->enabled());
  EXPECT_FALSE(startTip->GetComponent<engine::HingeJoint2D>()->enabled());
  EXPECT_FALSE(b->gameObject().GetComponent<engine::HingeJoint2D>()->enabled());
  engine.RunSeconds(0.1);
  // The tips fly apart: start tip to the right, end tip to the left, both upwards at first.
  EXPECT_GT(startTip->GetComponent<engine::Rigidbody2D>()->velocity().x, 0);
  EXPECT_LT(endTip->GetComponent<engine::Rigidbody2D>()->velocity().x, 0);
  EXPECT_GT(endTip->GetComponent<engine::Rigidbody2D>()->velocity().y, 0);

  // Long enough for the rope to remove itself; the screws must outlive it.
  engine.RunSeconds(3);
  EXPECT_FALSE(rope);
  EXPECT_TRUE(a->gameObject().activeSelf() && b->gameObject().activeSelf());
}

TEST_F(ObstacleRopeTest, SnappedRopeTrailsTwoShortEndsNotALineBetweenTheFlyingTips) {
  Screw* a = AddScrew("a", {-2, 0, 0});
  Screw* b = AddScrew("b", {2, 0, 0});
  const engine::Ref<Rope> rope(Tie(*a, *b));
  Activate();
  EXPECT_NEAR(LongestDrawnPiece(*rope), 4, 0.01f) << "whole, it runs from screw to screw";
  ASSERT_TRUE(rope->GetStatusMoveConnect(*b));
  rope->MoveEndScrew();  // no slot: it snaps 0.1 s later
  float longest = 0;
  int tails = 0;
  for (int frame = 0; frame < 170 && rope; ++frame) {
    engine.RunFrames(1);
    // The rope may go during the frame, so it is tested again before use. Frames before the snap
    // are skipped, as the whole rope is 4 long and would spoil the maximum.
    if (!rope || !rope->snapped()) continue;
    longest = std::max(longest, LongestDrawnPiece(*rope));
    // Counted afresh each frame, so the final value is that of the last frame measured.
    tails = 0;
    for (const auto* shape : rope->gameObject().GetComponentsInChildren<engine::ShapeRenderer>())
      if (std::holds_alternative<engine::PolylineShape>(shape->shape()) && shape->gameObject().name() == "Tail") ++tails;
  }
  ASSERT_TRUE(rope) << "still there for a while after the snap";
  EXPECT_TRUE(rope->snapped());
  EXPECT_EQ(tails, 2) << "one frayed end on each tip";
  // A lower bound too, so that a rope drawing nothing cannot pass.
  EXPECT_GT(longest, 0.5f);
  EXPECT_LE(longest, Rope::kMaxTailLength + 0.01f) << "the tips fly apart; nothing spans the gap";
}

TEST_F(ObstacleRopeTest, CoveredPartnerMakesTheTappedScrewSpringBackAndStayTied) {
  Screw* tapped = AddScrew("tapped", {0, -3, 0});
  Screw* partner = AddScrew("partner", {0, -5, 0});
  Rope* rope = Tie(*tapped, *partner);
  // The plate spans y -6 to -4: the partner at -5 is under it, the tapped screw at -3 is not.
  AddCover({0, -5});
  // The slot is 9 units from the tapped screw, far beyond the rope's reach of 3.
  SlotScrew* slot = AddSlot({0, 6, 0});
  Activate();
  const engine::Vec3 home = tapped->transform().position();

  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    // The test reserves the slot itself; the spring-back has to release it again.
    slot->deposit = true;
    tapped->SetNewPos(slot, 0.2f, false, nullptr, nullptr);
    float farthest = 0;
    // The screw is home again by the end, so its reach has to be sampled on the way.
    for (int frame = 0; frame < 60; ++frame) {
      engine.RunFrames(1);
      farthest = std::max(farthest, engine::Vec3::Distance(tapped->transform().position(), partner->transform().position()));
    }
    // The screws rest 2 apart and the taut length is 3, so the farthest point must lie between 2.5
    // and 3.5.
    EXPECT_GT(farthest, rope->distanceDefault + 0.5f) << "it pulls the rope taut";
    EXPECT_LT(farthest, rope->distanceScrew + 0.5f);
    EXPECT_EQ(tapped->transform().position(), home);
    EXPECT_FALSE(slot->deposit);
    EXPECT_TRUE(tapped->HasRope());
    EXPECT_TRUE(partner->isReady);
    EXPECT_EQ(rope->startTip->parent(), &tapped->gameObject());
  }
  EXPECT_TRUE(Events("rope_snap").empty());
}

}  // namespace
}  // namespace boltbox::obstacles_test
