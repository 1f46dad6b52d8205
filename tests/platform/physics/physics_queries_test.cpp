#include "physics_fixture.h"

namespace {

using namespace physicstest;
using engine::RigidbodyType2D;

// A large plate at depth 0 under a notched plate at depth -1, with a screw in front of the upper
// plate; the layout a tap meets on the board.
class BoardQueries : public testing::Test {
 protected:
  engine::Engine engine;
  engine::PhysicsWorld2D& world = engine::PhysicsWorld2D::Of(engine);
  Plate lower = MakePlate("lower", Box(3, 3), {0, 0, 0}, RigidbodyType2D::Static, 1);
  Plate upper = MakePlate("upper", NotchedPlate(), {0, 0, -1}, RigidbodyType2D::Static, 2);
  Screw screw = MakeScrew("screw", {1.25f, 0, -1.15f}, 2);

  std::string Name(engine::Collider2D* c) { return c ? c->gameObject().name() : "none"; }
};

struct PointCase {
  Vec2 point;
  float radius;
  const char* overlap;  // nearest collider within radius
  const char* ray;      // first collider met by the ray from z = -10
};

TEST_F(BoardQueries, NearestColliderWinsAndNotchesAreOutside) {
  const PointCase cases[] = {
      {{-1.25f, 0}, 0.35f, "upper", "upper"},
      {{1.25f, 0.1f}, 0.35f, "screw", "screw"},
      {{1.25f, 0.5f}, 0.35f, "screw", "upper"},  // beside the screw: only the circle reaches it
      {{0, 1}, 0.35f, "lower", "lower"},         // in the notch, clear of its edges
      {{0, 1}, 0.6f, "upper", "lower"},          // a wider circle reaches the notch's edges
      {{2.5f, 2.5f}, 0.35f, "lower", "lower"},
      {{5, 5}, 0.35f, "none", "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y << " r " << c.radius);
    EXPECT_EQ(Name(world.OverlapCircle(c.point, c.radius)), c.overlap);
    EXPECT_EQ(Name(world.GetRayIntersection({c.point, -10}).collider), c.ray);
  }
  const engine::RaycastHit2D hit = world.GetRayIntersection({-1.25f, 0, -10});
  EXPECT_FLOAT_EQ(hit.distance, 9);
  EXPECT_EQ(hit.point, Vec3(-1.25f, 0, -1));
}

TEST_F(BoardQueries, MaskRayOriginAndAllOrderNarrowTheChoice) {
  EXPECT_EQ(Name(world.OverlapCircle({-1.25f, 0}, 0.35f, engine::LayerBit(1))), "lower");
  EXPECT_EQ(Name(world.GetRayIntersection({-1.25f, 0, -0.5f}).collider), "lower") << "starts behind the upper plate";
  EXPECT_EQ(Name(world.GetRayIntersection({-1.25f, 0, -10}, 8.5f).collider), "none") << "out of reach";

  std::vector<std::string> all;
  for (auto* c : world.OverlapCircleAll({1.25f, 0}, 0.35f)) all.push_back(Name(c));
  EXPECT_EQ(all, (std::vector<std::string>{"screw", "upper", "lower"}));
}

TEST_F(BoardQueries, DepthIsReadWhenAskedAndTiesGoToTheFirstEnabled) {
  lower.object->transform().setPosition({0, 0, -3});
  EXPECT_EQ(Name(world.OverlapCircle({-1.25f, 0}, 0.35f)), "lower");
  upper.object->transform().setPosition({0, 0, -3});
  EXPECT_EQ(Name(world.OverlapCircle({-1.25f, 0}, 0.35f)), "lower");
  EXPECT_EQ(Name(world.GetRayIntersection({-1.25f, 0, -10}).collider), "lower");
}

TEST_F(BoardQueries, MovedObjectsReachTheQueriesAtTheNextStepOrSync) {
  upper.object->transform().setPosition({10, 0, -1});
  EXPECT_EQ(Name(world.OverlapCircle({-1.25f, 0}, 0.35f)), "upper") << "still where it was last stepped";
  world.SyncTransforms();
  EXPECT_EQ(Name(world.OverlapCircle({-1.25f, 0}, 0.35f)), "lower");
  EXPECT_EQ(Name(world.OverlapCircle({8.75f, 0}, 0.35f)), "upper");

  screw.collider->setEnabled(false);  // a screw on its way out cannot be tapped again
  EXPECT_EQ(Name(world.OverlapCircle({1.25f, 0.3f}, 0.35f)), "lower");
}

}  // namespace
