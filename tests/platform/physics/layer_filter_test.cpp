/*
 * Drops a plate on a floor and uses its final height to tell whether their layers collide. The
 * parameterised cases set the matrix before any body exists; the last test changes it under a
 * plate that is already resting.
 */
#include "physics_fixture.h"

#include <ostream>

namespace {

using namespace physicstest;
using engine::RigidbodyType2D;

struct LayerCase {
  const char* name;
  int floorLayer;
  int plateLayer;
  bool rests;
};

void PrintTo(const LayerCase& c, std::ostream* out) { *out << c.name; }

class LayerFilter : public testing::TestWithParam<LayerCase> {};

// The matrix has 3 and 4 apart; everything else touches.
TEST_P(LayerFilter, PlatesMeetOnlyWhereTheMatrixLetsThem) {
  engine::Engine engine;
  // Set in one order only; the case with the layers swapped shows that the pair is symmetric.
  engine::PhysicsWorld2D::Of(engine).layers().SetCollision(3, 4, false);
  MakePlate("floor", Box(5, 0.5f), {0, 0, 0}, RigidbodyType2D::Static, GetParam().floorLayer);
  const Plate plate = MakePlate("plate", Box(1, 0.5f), {0, 2, -1}, RigidbodyType2D::Dynamic, GetParam().plateLayer);
  engine.RunSeconds(2);
  const float y = plate.object->transform().position().y;
  if (GetParam().rests) {
    // The floor's top is at 0.5 and the plate's half height is 0.5, so it rests at 1. The
    // differing depths play no part in contact.
    EXPECT_NEAR(y, 1.0f, 0.05f);
  } else {
    EXPECT_LT(y, -5);
  }
}

INSTANTIATE_TEST_SUITE_P(Matrix, LayerFilter,
                         testing::Values(LayerCase{"same_layer", 3, 3, true}, LayerCase{"apart", 3, 4, false},
                                         LayerCase{"apart_either_way", 4, 3, false},
                                         LayerCase{"other_layers_touch", 3, 5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LayerFilter, ChangingLayersAtRunTimeRefiltersContacts) {
  engine::Engine engine;
  auto& world = engine::PhysicsWorld2D::Of(engine);
  MakePlate("floor", Box(5, 0.5f), {0, 0, 0}, RigidbodyType2D::Static, 3);
  const Plate plate = MakePlate("plate", Box(1, 0.5f), {0, 2, -1}, RigidbodyType2D::Dynamic, 3);
  engine.RunSeconds(1.5);
  ASSERT_NEAR(plate.object->transform().position().y, 1.0f, 0.05f);

  plate.object->setLayer(4);
  world.layers().SetCollision(3, 4, false);
  // A plate at rest may have fallen asleep, and a sleeping body would hang in place even with its
  // contact filtered out.
  plate.body->WakeUp();
  engine.RunSeconds(1);
  EXPECT_LT(plate.object->transform().position().y, -1);
}

}  // namespace
