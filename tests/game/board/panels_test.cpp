/*
 * Checks how a plate behaves on a live board: it hands its screws to the board at start, then
 * stands still, hinges or falls according to how many screws still hold it. The plate tests lay
 * out plates and screws through BoardFixtureA, call Begin so the start-up code sees the finished
 * layout, then remove screws or step the engine and read the physics state back. Later tests cover
 * the area that clears fallen plates and the shadow that follows a sprite.
 */
#include "game/board/panels.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/board/limit_below_colision.h"
#include "game/board/screw.h"
#include "game/board/shadow_effect.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/physics/hinge_joint2d.h"
#include "platform/physics/physics_world2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "game/board/board_fixture_a.h"
#include "platform/render/shape_renderer.h"

namespace boltbox {
namespace {

using board_a::BoardFixtureA;
using board_a::Box;
using board_a::PlateDepth;
using engine::RigidbodyType2D;
using engine::Vec2;
using engine::Vec3;

const std::vector<Vec2> kBar = Box({0, 0}, {2, 0.5f});

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The screw leaves as a tapped one does: out of reach of the plate, then off the plate.
void Unscrew(Panels& plate, Screw& screw) {
  screw.SetStatusActiveCollider(false);
  plate.RemoveScrew(screw);
}

TEST(PanelsStart, LiftsItsScrewsToTheBoard) {
  BoardFixtureA b;
  Panels* plate = b.AddPlate("p", 2, kBar, {1, 1}, 30);
  Screw* holding = b.AddHoldingScrew(*plate, "in", {0, 1});
  Screw* raised = b.AddHoldingScrew(*plate, "raised", {0.5f, 1});
  raised->transform().setPosition({0.5f, 1, -5});
  Screw* other = b.AddOtherScrew(*plate, "out", {2, 1, PlateDepth(2)}, 2);
  Screw* behind = b.AddOtherScrew(*plate, "out2", {2.5f, 1, 0.5f}, 0);
  // An uneven scale gives the later check for a world scale of 1 something to catch: the lift has
  // to reset it, not carry it over.
  holding->transform().setLocalScale({2, 3, 1});
  b.Begin();

  for (Screw* s : {holding, raised, other, behind}) {
    SCOPED_TRACE(s->gameObject().name());
    EXPECT_EQ(s->transform().parent(), &b.board->transform());
    EXPECT_EQ(s->transform().rotationZ(), 0.0f);
    EXPECT_EQ(s->transform().lossyScale().x, 1.0f);
    EXPECT_EQ(s->transform().lossyScale().y, 1.0f);
  }
  ExpectNear(holding->transform().position(), {0, 1, PlateDepth(2) - 0.15f});
  // The start position is recorded without the 0.15 step towards the viewer, so it keeps the
  // plate's own depth.
  ExpectNear(holding->posStart, {0, 1, PlateDepth(2)});
  ExpectNear(raised->transform().position(), {0.5f, 1, -5});  // only screws at the plate's depth move forward
  ExpectNear(other->transform().position(), {2, 1, PlateDepth(2)});  // other screws keep their depth
  EXPECT_EQ(holding->panels.get(), plate);
  EXPECT_FALSE(other->panels);
  ASSERT_EQ(plate->screwsIn.size(), 2u);
  ASSERT_EQ(plate->screwsOut.size(), 2u);
  EXPECT_EQ(plate->color, (engine::Color{0.2f, 0.6f, 0.9f, 1}));
}

// Two holding screws fix the plate, one turns it into a pendulum and none lets it drop; the test
// walks one plate through all three.
TEST(PanelsState, FixedThenHingedThenFalling) {
  BoardFixtureA b;
  Panels* plate = b.AddPlate("p", 1, kBar, {0, 0});
  Screw* left = b.AddHoldingScrew(*plate, "left", {-1.5f, 0});
  Screw* right = b.AddHoldingScrew(*plate, "right", {1.5f, 0});
  Screw* stranger = b.AddScrew("stranger", {0, 3, -0.15f});
  b.Begin();
  EXPECT_EQ(plate->rigid2D->bodyType(), RigidbodyType2D::Static);
  EXPECT_FALSE(plate->hingleJoint2D->enabled());

  plate->RemoveScrew(*stranger);
  EXPECT_EQ(plate->screwsIn.size(), 2u);
  EXPECT_EQ(plate->rigid2D->bodyType(), RigidbodyType2D::Static);

  Unscrew(*plate, *left);
  EXPECT_TRUE(plate->isActiveRB);
  EXPECT_EQ(plate->rigid2D->bodyType(), RigidbodyType2D::Dynamic);
  EXPECT_TRUE(plate->hingleJoint2D->enabled());
  EXPECT_EQ(plate->hingleJoint2D->connectedBody(), right->rb.get());
  // The anchor is in the plate's own space: with the plate at the origin and the screw at x 1.5 it
  // is (1.5, 0), while the connected anchor is the screw's own centre.
  EXPECT_NEAR(plate->hingleJoint2D->anchor().x, 1.5f, 1e-5f);
  EXPECT_NEAR(plate->hingleJoint2D->anchor().y, 0, 1e-5f);
  EXPECT_EQ(plate->hingleJoint2D->connectedAnchor(), (Vec2{0, 0}));

  // It swings down around the right screw, which stays put.
  b.engine.RunSeconds(1);
  const Vec3 centre = plate->transform().position();
  EXPECT_LT(centre.y, -0.3f);
  EXPECT_NEAR(Vec2::Distance(centre.xy(), {1.5f, 0}), 1.5f, 0.02f);
  const Vec2 pivot = plate->hingleJoint2D->worldAnchor();
  EXPECT_NEAR(pivot.x, 1.5f, 0.02f);
  EXPECT_NEAR(pivot.y, 0, 0.02f);
  EXPECT_EQ(b.Count("plate_fall"), 0);

  Unscrew(*plate, *right);
  EXPECT_FALSE(plate->hingleJoint2D->enabled());
  const float y = plate->transform().position().y;
  b.engine.RunSeconds(0.5);
  EXPECT_LT(plate->transform().position().y, y - 0.5f);
  // Removing the same screw again and asking again for the zero-screw state must not report a
  // second fall, so the count stays at one.
  plate->RemoveScrew(*right);
  plate->SetState(0, nullptr);
  ASSERT_EQ(b.Count("plate_fall"), 1);
  EXPECT_EQ(b.trace.back().fields["plate"], "p");
}

TEST(PanelsState, AuthoredWithOneScrewHingesAndWithNoneFalls) {
  BoardFixtureA b;
  Panels* hinged = b.AddPlate("hinged", 1, kBar, {-3, 0});
  b.AddHoldingScrew(*hinged, "pin", {-4.5f, 0});
  Panels* loose = b.AddPlate("loose", 2, kBar, {3, 0});
  b.Begin();

  EXPECT_TRUE(hinged->hingleJoint2D->enabled());
  EXPECT_EQ(hinged->rigid2D->bodyType(), RigidbodyType2D::Dynamic);
  EXPECT_EQ(loose->rigid2D->bodyType(), RigidbodyType2D::Dynamic);
  // This plate never went through the hinge, and isActiveRB stays false even though its body is
  // dynamic; the never hinged case of the anti-stall test shows that such a plate gets no push.
  EXPECT_FALSE(loose->isActiveRB);
  ASSERT_EQ(b.Count("plate_fall"), 1);
  EXPECT_EQ(b.trace.back().fields["plate"], "loose");
}

struct CentreOfMassCase {
  float rotation;
  float x;
  Vec2 expected;
};

TEST(PanelsStart, UprightPlatesLeanTheirCentreOfMass) {
  // The offset is in the plate's own axes. At 90 degrees its y axis points to the board's left, so
  // (0, -0.1) at x 1 is a shift to the right, and at x -1 the sign flips: the weight leans away
  // from the middle. An x of 0 is treated like the left side. The angle must be close to 90 or -90
  // as written: 90.5 is too far off, and 270 gets no offset though it points the same way as -90.
  const std::vector<CentreOfMassCase> cases = {
      {90, 1, {0, -0.1f}}, {90, -1, {0, 0.1f}}, {90, 0, {0, 0.1f}},      {-90, 1, {0, 0.1f}},
      {-90, -1, {0, -0.1f}}, {90.5f, 1, {0, 0}}, {270, 1, {0, 0}},      {0, 1, {0, 0}},
  };
  for (const CentreOfMassCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.rotation) + " at x " + std::to_string(c.x));
    BoardFixtureA b;
    Panels* plate = b.AddPlate("p", 1, kBar, {c.x, 0}, c.rotation);
    b.AddHoldingScrew(*plate, "a", {c.x, -1});
    b.AddHoldingScrew(*plate, "b", {c.x, 1});
    b.Begin();
    EXPECT_NEAR(plate->rigid2D->centerOfMass().x, c.expected.x, 1e-6f);
    EXPECT_NEAR(plate->rigid2D->centerOfMass().y, c.expected.y, 1e-6f);
  }
}

struct StallCase {
  std::string name;
  float rotation;
  bool hingedFirst;
  bool pushed;
};

// A plate with nothing below it and no gravity keeps whatever speed it is given, so only the
// anti-stall step can change it.
TEST(PanelsAntiStall, PushesAFlatLooseSlowPlateAfterTwoSecondsOfMotion) {
  const std::vector<StallCase> cases = {
      {"flat", 0, true, true},
      {"upside down", 180, true, true},
      {"within tolerance", 0.015f, true, true},
      {"tilted", 0.5f, true, false},
      {"never hinged", 0, false, false},
  };
  for (const StallCase& c : cases) {
    SCOPED_TRACE(c.name);
    BoardFixtureA b;
    engine::PhysicsWorld2D::Of(b.engine).setGravity({0, 0});
    Panels* plate = b.AddPlate("p", 1, kBar, {0, 0}, c.rotation);
    Screw* pin = c.hingedFirst ? b.AddHoldingScrew(*plate, "pin", {0, 0}) : nullptr;
    b.Begin();
    if (pin) Unscrew(*plate, *pin);
    plate->rigid2D->setVelocity({0.3f, 0});

    // Just short of the two seconds the speed must be untouched; the next 1.1 seconds carry the
    // plate past them, to 3 in all.
    b.engine.RunSeconds(1.9);
    EXPECT_NEAR(plate->rigid2D->velocity().Length(), 0.3f, 1e-3f);
    b.engine.RunSeconds(1.1);
    const Vec2 v = plate->rigid2D->velocity();
    if (c.pushed) {
      // At 180 degrees the plate's own x axis points left, yet the speed must still grow to the
      // right, so the push cannot follow that axis.
      EXPECT_GT(v.x, 0.6f);
      EXPECT_LT(v.x, 1.0f);
    } else {
      EXPECT_NEAR(v.x, 0.3f, 1e-3f);
    }
    EXPECT_NEAR(v.y, 0, 1e-4f);
  }
}

TEST(PanelsAntiStall, WaitsWhileThePlateIsAlmostStill) {
  BoardFixtureA b;
  engine::PhysicsWorld2D::Of(b.engine).setGravity({0, 0});
  Panels* plate = b.AddPlate("p", 1, kBar, {0, 0});
  Screw* pin = b.AddHoldingScrew(*plate, "pin", {0, 0});
  b.Begin();
  Unscrew(*plate, *pin);

  plate->rigid2D->setVelocity({0.04f, 0});
  b.engine.RunSeconds(3);
  EXPECT_NEAR(plate->rigid2D->velocity().x, 0.04f, 1e-4f);
  // Three seconds would be long enough for a push, but at a speed of 0.04 the timer must not even
  // start counting.
  EXPECT_EQ(plate->timeCount, 0.0f);
}

TEST(PanelsHammer, ShattersAfterThreeHundredFiftyMillisecondsLeavingItsScrews) {
  // At 1200 frames a second 0.35 seconds is 420 frames, so the test can stop at 419, find the
  // plate alive, and see it go on the next one.
  constexpr double fps = 1200;
  BoardFixtureA b;
  Panels* plate = b.AddPlate("p", 2, kBar, {0, 0});
  Screw* left = b.AddHoldingScrew(*plate, "left", {-1.5f, 0});
  Screw* right = b.AddHoldingScrew(*plate, "right", {1.5f, 0});
  Screw* under = b.AddScrew("under", {0, 0, PlateDepth(1) - 0.15f}, 1);
  b.Begin();
  ASSERT_FALSE(under->CheckOut());
  const engine::Ref<Panels> ref(plate);
  const engine::Ref<engine::GameObject> crack = plate->brokenGlass;

  plate->ActionBroken({0.5f, 0.25f});
  ASSERT_TRUE(crack->activeSelf());
  ExpectNear(crack->transform().position(), {0.5f, 0.25f, 0});

  b.engine.RunSeconds(0.35 - 1 / fps, fps);
  EXPECT_TRUE(ref);
  b.engine.RunFrames(1, fps);
  EXPECT_FALSE(ref);

  b.engine.RunSeconds(1);
  // The screws were moved under the board at start, so destroying the plate must leave them in
  // place with their colliders on.
  ExpectNear(left->transform().position(), {-1.5f, 0, PlateDepth(2) - 0.15f});
  ExpectNear(right->transform().position(), {1.5f, 0, PlateDepth(2) - 0.15f});
  EXPECT_TRUE(left->circleCollider->enabled());
  EXPECT_TRUE(under->CheckOut());
}

TEST(LimitBelowColision, RemovesOnlyPlatesThatFallIn) {
  BoardFixtureA b;
  auto* limit = engine::GameObject::Create("LimitBelow");
  limit->transform().setPosition({0, -14, 0});
  auto* area = limit->AddComponent<engine::PolygonCollider2D>();
  // Centred at y -14 with a half height of 1, the area spans y -15 to -13; as a trigger it lets
  // bodies through.
  area->SetOutline(Box({0, 0}, {20, 1}));
  area->setTrigger(true);
  limit->AddComponent<LimitBelowColision>();

  Panels* plate = b.AddPlate("p", 1, kBar, {0, -10});
  auto* crate = engine::GameObject::Create("crate", &b.board->transform());
  crate->transform().setPosition({5, -10, 0});
  crate->AddComponent<engine::Rigidbody2D>();
  crate->AddComponent<engine::PolygonCollider2D>()->SetOutline(Box({0, 0}, {0.5f, 0.5f}));
  b.Begin();
  const engine::Ref<Panels> ref(plate);
  const engine::Ref<engine::GameObject> crateRef(crate);

  b.engine.RunSeconds(3);
  EXPECT_FALSE(ref);
  ASSERT_TRUE(crateRef);
  // The crate has a half height of 0.5, so with its centre below -16 it has passed right through
  // the area and was not removed.
  EXPECT_LT(crate->transform().position().y, -16.0f);
}

struct ShadowCase {
  std::string scene;
  Vec3 offset;
};

TEST(ShadowEffect, FollowsTheSpriteAtItsOffset) {
  // The Home offset is half the Gameplay one. Just the scene differs between the cases, so it has
  // to be loaded before the sprite's ShadowEffect runs.
  for (const ShadowCase& c : {ShadowCase{"Gameplay", {-0.035f, -0.065f, 0}}, ShadowCase{"Home", {-0.0175f, -0.0325f, 0}}}) {
    SCOPED_TRACE(c.scene);
    BoardFixtureA b;
    b.engine.RegisterScene(7, c.scene, [](engine::Scene&) {});
    b.engine.LoadScene(c.scene);
    auto* sprite = engine::GameObject::Create("Sprite");
    sprite->transform().setPosition({1, 2, -3});
    sprite->transform().setLocalRotationZ(40);
    auto* spriteRenderer = sprite->AddComponent<engine::ShapeRenderer>();
    spriteRenderer->setSortingLayerName("Layer4");
    spriteRenderer->setSortingOrder(3);
    sprite->AddComponent<ShadowEffect>();
    auto* shadow = engine::GameObject::Create("Shadow", &sprite->transform());
    shadow->transform().setLocalRotationZ(15);
    shadow->transform().setLocalScale({2, 2, 1});
    auto* shadowRenderer = shadow->AddComponent<engine::ShapeRenderer>();
    b.engine.RunFrames(1);

    EXPECT_EQ(shadowRenderer->color(), (engine::Color{0, 0, 0, 0.2f}));
    EXPECT_EQ(shadowRenderer->sortingLayerName(), "Layer4");
    EXPECT_EQ(shadowRenderer->sortingOrder(), 8);
    EXPECT_EQ(shadow->transform().localRotationZ(), 0.0f);
    EXPECT_EQ(shadow->transform().localScale().x, 1.0f);
    // The offset is added in world directions: the sprite is turned by 40 degrees, yet the
    // expected shift is not turned with it.
    ExpectNear(shadow->transform().position(), Vec3{1, 2, -3} + c.offset);

    sprite->transform().setPosition({-2, 0.5f, -3});
    sprite->transform().setLocalRotationZ(-70);
    b.engine.RunFrames(1);
    ExpectNear(shadow->transform().position(), Vec3{-2, 0.5f, -3} + c.offset);
  }
}

}  // namespace
}  // namespace boltbox
