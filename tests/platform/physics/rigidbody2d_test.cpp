/*
 * Covers how bodies take pushes, mass and materials, how they trade positions with their objects,
 * and how colliders find the body they belong to. The tests build small scenes, step the engine
 * and compare the result with hand-worked figures. Steps of 0.02 s are used where the exact number
 * of fixed steps matters. The last test feeds in shapes that must be turned down while the engine
 * keeps running.
 */
#include "physics_fixture.h"
#include "platform/engine/log.h"

#include <algorithm>
#include <optional>
#include <ostream>

namespace {

using namespace physicstest;
using engine::ForceMode2D;
using engine::RigidbodyType2D;

struct PushCase {
  const char* name;
  ForceMode2D mode;
  float expectedSpeed;  // after one fixed step, for a push of 10 on a mass of 2
};

void PrintTo(const PushCase& c, std::ostream* out) { *out << c.name; }

class Push : public testing::TestWithParam<PushCase> {};

TEST_P(Push, ForceSpreadsOverOneStepImpulseActsAtOnce) {
  engine::Engine engine;
  const Plate plate = MakePlate("plate", Box(1, 1), {0, 0, 0}, RigidbodyType2D::Dynamic);
  // Leaves the push as the only thing acting on the plate.
  plate.body->setGravityScale(0);
  plate.body->setMass(2);
  plate.body->AddForce({10, 0}, GetParam().mode);
  engine.Step(0.02);  // exactly one fixed step
  EXPECT_NEAR(plate.body->velocity().x, GetParam().expectedSpeed, 1e-5f);
  // With no new push the speed must stay the same: a force still stored would add another 0.1.
  engine.Step(0.02);
  EXPECT_NEAR(plate.body->velocity().x, GetParam().expectedSpeed, 1e-5f) << "a push does not linger";
}

// A force of 10 over 0.02 s on mass 2 gives 0.1; an impulse of 10 gives 5 whatever the step
// length.
INSTANTIATE_TEST_SUITE_P(Modes, Push,
                         testing::Values(PushCase{"force", ForceMode2D::Force, 10 * 0.02f / 2},
                                         PushCase{"impulse", ForceMode2D::Impulse, 10.0f / 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Rigidbody2D, MassIsSetUnlessAutomaticAndCentreOfMassCanMove) {
  engine::Engine engine;
  const Plate plate = MakePlate("plate", Box(2, 1), {1, 1, 0}, RigidbodyType2D::Dynamic);
  EXPECT_FLOAT_EQ(plate.body->mass(), 1) << "whatever the plate's area";
  plate.body->setUseAutoMass(true);
  EXPECT_NEAR(plate.body->mass(), 8, 1e-4f) << "area 8 at density 1";
  plate.body->setUseAutoMass(false);
  plate.body->setMass(3);
  plate.body->setCenterOfMass({0, -0.1f});
  // The object stands at y = 1 and is not turned, so the local offset of -0.1 lands at 0.9.
  EXPECT_NEAR(plate.body->worldCenterOfMass().y, 0.9f, 1e-5f);
  // Box2D gives static bodies no mass, so the set mass and centre have to be applied again on the
  // way back to dynamic.
  plate.body->setBodyType(RigidbodyType2D::Static);
  plate.body->setBodyType(RigidbodyType2D::Dynamic);
  EXPECT_FLOAT_EQ(plate.body->mass(), 3) << "kept across a type change";
  EXPECT_NEAR(plate.body->centerOfMass().y, -0.1f, 1e-6f);
}

// How high a ball dropped on a floor comes back up after it first lands.
float ReboundHeight(std::optional<engine::PhysicsMaterial2D> bodyMaterial,
                    std::optional<engine::PhysicsMaterial2D> colliderMaterial) {
  engine::Engine engine;
  // Puts the floor's top at y = 0, so a ball of the default radius 0.5 rests with its centre at
  // 0.5.
  MakePlate("floor", Box(5, 0.5f), {0, -0.5f, 0}, RigidbodyType2D::Static);
  auto* ball = engine::GameObject::Create("ball");
  ball->transform().setPosition({0, 3, 0});
  auto* body = ball->AddComponent<engine::Rigidbody2D>();
  auto* collider = ball->AddComponent<engine::CircleCollider2D>();
  body->setSharedMaterial(bodyMaterial);
  collider->setSharedMaterial(colliderMaterial);
  bool landed = false;
  float peak = 0;
  for (int frame = 0; frame < 120; ++frame) {
    engine.Step(1.0 / 60);
    const float y = ball->transform().position().y;
    // The margin of 0.1 over the resting height counts as landed. Heights are recorded only after
    // that, so the drop from 3 is not taken for a rebound, and a ball that stays down returns 0.
    if (y < 0.6f) landed = true;
    else if (landed) peak = std::max(peak, y);
  }
  return peak;
}

TEST(Rigidbody2D, ColliderMaterialComesFromItselfElseFromItsBody) {
  // The two differ only in their second value, so a difference in rebound comes from that.
  const engine::PhysicsMaterial2D bouncy{0.4f, 0.9f}, dead{0.4f, 0};
  EXPECT_GT(ReboundHeight(bouncy, std::nullopt), 1.5f);
  EXPECT_LT(ReboundHeight(bouncy, dead), 0.6f);
  EXPECT_LT(ReboundHeight(std::nullopt, std::nullopt), 0.6f);
}

TEST(Rigidbody2D, BodiesAndTheirObjectsFollowEachOther) {
  engine::Engine engine;
  const Plate falling = MakePlate("falling", Box(1, 1), {0, 0, 2}, RigidbodyType2D::Dynamic);
  const Plate carried = MakePlate("carried", Box(1, 1), {5, 0, 0}, RigidbodyType2D::Kinematic);
  carried.body->setVelocity({1, 0});
  auto* wall = engine::GameObject::Create("wall");  // a collider with no body is static
  wall->AddComponent<engine::CircleCollider2D>();

  engine.RunSeconds(1);
  // Updating velocity first gives 0.02 × 0.02 × (1 + 2 + ... + 50) = 0.51 times gravity, about
  // 5.0. The exact parabola gives about 4.9, outside the tolerance.
  const Vec3 p = falling.object->transform().position();
  EXPECT_NEAR(p.y, -5.0f, 0.05f);  // 50 steps of 0.02 s, velocity first
  EXPECT_EQ(p.z, 2.0f);
  EXPECT_NEAR(carried.object->transform().position().x, 6, 0.01f);

  wall->transform().setPosition({-5, 3, 0});
  falling.object->transform().setPosition({20, 0, 2});  // teleported by game code
  // One step must carry both moves into physics; the falling body must not write its old x back
  // over the teleport.
  engine.Step(0.02);
  EXPECT_TRUE(wall->GetComponent<engine::CircleCollider2D>()->OverlapPoint({-5, 3}));
  EXPECT_NEAR(falling.body->position().x, 20, 1e-4f);
}

TEST(Rigidbody2D, CollidersJoinTheNearestBodyAndFallBackToStatic) {
  engine::Engine engine;
  auto* parent = engine::GameObject::Create("parent");
  auto* child = engine::GameObject::Create("child", &parent->transform());
  child->transform().setLocalPosition({1, 0, 0});
  // Sits on the child, so it has to look up through its parent to find a body.
  auto* circle = child->AddComponent<engine::CircleCollider2D>();
  auto* own = parent->AddComponent<engine::CircleCollider2D>();
  EXPECT_EQ(circle->attachedRigidbody(), nullptr);

  auto* body = parent->AddComponent<engine::Rigidbody2D>();  // added after its colliders
  EXPECT_EQ(circle->attachedRigidbody(), body);
  EXPECT_EQ(own->attachedRigidbody(), body);
  engine.RunSeconds(0.5);
  // The child is moved by its parent's fall, and its circle must have moved with it.
  EXPECT_TRUE(circle->OverlapPoint(child->transform().position().xy()));

  body->setEnabled(false);
  EXPECT_EQ(circle->attachedRigidbody(), nullptr);
  EXPECT_TRUE(circle->simulated()) << "static now";
  // Switching off the parent also reaches the collider on its child.
  parent->SetActive(false);
  EXPECT_FALSE(circle->simulated());
}

TEST(Rigidbody2D, BadShapesAreRefusedNeverFatal) {
  engine::LogCapture log;
  engine::Engine engine;
  const Plate plate = MakePlate("plate", Box(1, 1), {0, 0, 0}, RigidbodyType2D::Dynamic);
  const std::vector<Vec2> bowTie = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};
  EXPECT_NE(plate.collider->SetOutline(bowTie), "");
  // This point is inside the original square, which a refused outline must leave in place.
  EXPECT_TRUE(plate.collider->OverlapPoint({0.9f, 0.9f})) << "keeps its shape";
  EXPECT_NE(plate.collider->SetPieces({{{0, 0}, {2, 0}, {1, 0.5f}, {1, 2}}}), "") << "concave piece";

  auto* screw = engine::GameObject::Create("screw")->AddComponent<engine::CircleCollider2D>();
  EXPECT_FALSE(screw->setRadius(0));
  EXPECT_FALSE(screw->setRadius(-1));
  // The default radius, untouched by the two refused calls.
  EXPECT_FLOAT_EQ(screw->radius(), 0.5f);

  // Scaled down to specks that Box2D would abort on: left out with an error instead.
  auto* speck = engine::GameObject::Create("speck");
  speck->transform().setLocalScale({0.001f, 0.001f, 1});
  // The outline is valid in local units, so it is accepted. Only the scale makes it 0.002 wide,
  // which is found when the shape is built for the world.
  EXPECT_EQ(speck->AddComponent<engine::PolygonCollider2D>()->SetOutline(Box(1, 1)), "");
  EXPECT_FALSE(speck->GetComponent<engine::PolygonCollider2D>()->simulated());
  EXPECT_TRUE(log.Contains("left out"));
  // Stepping on shows that the speck does not bring the simulation down.
  engine.RunFrames(3);
}

}  // namespace
