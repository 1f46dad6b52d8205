/*
 * Drops plates through a trigger area and checks which entries its listener records. MakeArea
 * builds the area and attaches an EntryLog that writes to the test's own vector. That log keeps a
 * reference, so each test declares the vector before the engine and it outlives the components.
 */
#include "physics_fixture.h"

namespace {

using namespace physicstest;
using engine::RigidbodyType2D;

// The area is 20 wide and 0.5 high, centred on y = -6, so plates started at x = -3 and x = 3 both
// cross it.
engine::GameObject* MakeArea(std::vector<std::string>& entries, int layer = 0) {
  auto* area = engine::GameObject::Create("area");
  area->transform().setPosition({0, -6, 0});
  area->setLayer(layer);
  auto* collider = area->AddComponent<engine::PolygonCollider2D>();
  EXPECT_EQ(collider->SetOutline(Box(10, 0.25f)), "");
  collider->setTrigger(true);
  area->AddComponent<EntryLog>(entries);
  return area;
}

TEST(Sensor, FallingPlateOfSeveralPiecesEntersTheAreaBelowOnce) {
  std::vector<std::string> entries;
  engine::Engine engine;
  MakeArea(entries);
  const Plate plate = MakePlate("plate", NotchedPlate(), {0, 0, 0}, RigidbodyType2D::Dynamic);
  plate.object->transform().setRotationZ(35);  // its pieces reach the area in different steps
  ASSERT_GT(plate.collider->pieces().size(), 1u);

  engine.RunSeconds(3);
  EXPECT_LT(plate.object->transform().position().y, -12) << "a sensor does not stop the plate";
  // One entry for the whole plate, though each of its pieces touches the area.
  EXPECT_EQ(entries, std::vector<std::string>{"plate"});
}

TEST(Sensor, DetectsOnlyWhatTheLayerMatrixLets) {
  std::vector<std::string> entries;
  engine::Engine engine;
  // Separates the area's layer from the first plate's only; the second plate shows that the area
  // still works.
  engine::PhysicsWorld2D::Of(engine).layers().SetCollision(5, 2, false);
  MakeArea(entries, 5);
  MakePlate("plate on 2", Box(1, 0.5f), {-3, 0, 0}, RigidbodyType2D::Dynamic, 2);
  MakePlate("plate on 3", Box(1, 0.5f), {3, 0, 0}, RigidbodyType2D::Dynamic, 3);
  engine.RunSeconds(2);
  EXPECT_EQ(entries, std::vector<std::string>{"plate on 3"});
}

TEST(Sensor, ListenerMayChangeTheWorldBecauseItRunsAfterTheStep) {
  std::vector<std::string> entries;
  engine::Engine engine;
  auto* area = MakeArea(entries);
  const Plate first = MakePlate("first", Box(1, 0.5f), {-3, 0, 0}, RigidbodyType2D::Dynamic);
  // Same outline and same start height as the first, which makes them arrive together.
  const Plate second = MakePlate("second", Box(1, 0.5f), {3, 0, 0}, RigidbodyType2D::Dynamic);
  // Both enter in the same step; whichever is delivered first removes the other before its turn.
  area->GetComponent<EntryLog>()->onEnter = [&](engine::Collider2D&) {
    first.object->SetActive(false);
    second.object->SetActive(false);
    engine::Destroy(second.object);
    engine::GameObject::Create("spawned")->AddComponent<engine::Rigidbody2D>();
  };
  engine.RunSeconds(2);
  // The plate whose turn had not come must be dropped from delivery, since it is no longer active.
  EXPECT_EQ(entries.size(), 1u);
  EXPECT_FALSE(first.body->simulated());
  EXPECT_NE(engine.Find("spawned"), nullptr);
}

}  // namespace
