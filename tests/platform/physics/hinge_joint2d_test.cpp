/*
 * Runs hinged plates through the engine and checks when the joint holds and where its pivot stays.
 * The first test compares the plate's transform with the screw's known place while the plate
 * swings, while the screw is carried and after the screw is destroyed. The second switches each
 * thing the joint depends on off and on again, expecting the hinge to reconnect without being set
 * up anew.
 */
#include "physics_fixture.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace physicstest;
using engine::RigidbodyType2D;

float PivotDrift(const Plate& plate, const engine::HingeJoint2D& hinge, Vec2 screw) {
  // Goes through the object's transform and not the hinge's own worldAnchor, so it also catches a
  // transform that lags behind the body.
  const Vec2 pivot = plate.object->transform().TransformPoint(Vec3(hinge.anchor())).xy();
  return Vec2::Distance(pivot, screw);
}

TEST(HingeJoint2D, PlateSwingsAboutItsScrewKeepsThePivotAndFollowsAMovedScrew) {
  engine::Engine engine;
  const Screw screw = MakeScrew("screw", {1.5f, 0.8f, -0.15f});
  // Box takes half sizes, so the plate is 4 × 2 and the screw sits just inside its top right
  // corner.
  const Plate plate = MakePlate("plate", Box(2, 1), {0, 0, 0}, RigidbodyType2D::Dynamic);
  auto* hinge = HingeOn(plate, screw);
  ASSERT_TRUE(hinge->connected());

  float drift = 0, swung = 0;
  for (int frame = 0; frame < 60; ++frame) {
    engine.Step(1.0 / 60);
    drift = std::max(drift, PivotDrift(plate, *hinge, {1.5f, 0.8f}));
    const float r = plate.object->transform().rotationZ();
    // Takes the shorter way round: a rotation of 350 counts as 10 degrees of swing.
    swung = std::max(swung, std::min(r, 360 - r));
  }
  EXPECT_LT(drift, 0.01f);
  EXPECT_GT(swung, 30.0f) << "the plate hangs from one corner and must swing";
  EXPECT_EQ(plate.object->transform().position().z, 0.0f) << "depth is the object's, not the body's";
  EXPECT_EQ(screw.object->transform().position(), Vec3(1.5f, 0.8f, -0.15f));

  // Game code carries the screw (as a tween would); the plate follows on its pivot.
  screw.object->transform().setPosition({2.5f, 0.8f, -0.15f});
  engine.RunFrames(30);
  EXPECT_LT(PivotDrift(plate, *hinge, {2.5f, 0.8f}), 0.02f);

  // The screw leaves the board: its body goes, the hinge with it, and the plate drops.
  engine.Destroy(screw.object);
  engine.Step(1.0 / 60);
  EXPECT_FALSE(hinge->connected());
  // Sampled once the hinge is gone, so the drop below is measured from the release.
  const float y = plate.object->transform().position().y;
  engine.RunFrames(30);
  EXPECT_LT(plate.object->transform().position().y, y - 0.5f);
}

TEST(HingeJoint2D, HoldsOnlyWhileEnabledAndBothBodiesExist) {
  engine::Engine engine;
  const Screw screw = MakeScrew("screw", {1, 0, -0.15f});
  auto* object = engine::GameObject::Create("plate");
  auto* hinge = object->AddComponent<engine::HingeJoint2D>();
  hinge->setAnchor({1, 0});
  hinge->setConnectedBody(screw.body);
  EXPECT_FALSE(hinge->connected()) << "no body on the plate yet";

  // The hinge was set up before this body existed and must connect by itself once it appears.
  auto* body = object->AddComponent<engine::Rigidbody2D>();
  object->AddComponent<engine::PolygonCollider2D>()->SetOutline(Box(2, 1));
  EXPECT_TRUE(hinge->connected());
  EXPECT_EQ(body->attachedColliders().size(), 1u);
  // Anchor and screw are both at world (1, 0), which is (0, 0) in the screw's own frame.
  EXPECT_NEAR(hinge->connectedAnchor().x, 0, 1e-6f) << "auto-configured onto the screw's centre";
  EXPECT_NEAR(hinge->worldAnchor().x, 1, 1e-6f);

  hinge->setEnabled(false);
  EXPECT_FALSE(hinge->connected());
  hinge->setEnabled(true);
  EXPECT_TRUE(hinge->connected());

  screw.object->SetActive(false);
  EXPECT_FALSE(hinge->connected());
  screw.object->SetActive(true);
  EXPECT_TRUE(hinge->connected());

  hinge->setConnectedBody(nullptr);  // pinned to the world where the anchor is now
  EXPECT_TRUE(hinge->connected());
  engine.RunFrames(20);
  EXPECT_LT(Vec2::Distance(hinge->worldAnchor(), {1, 0}), 0.01f);
  const float r = object->transform().rotationZ();
  // The plate's centre lies 1 unit beside the pin, so gravity has to turn it.
  EXPECT_GT(std::min(r, 360 - r), 1) << "it swings about the pin";
}

}  // namespace
