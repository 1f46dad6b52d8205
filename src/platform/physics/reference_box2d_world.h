#pragma once
// A bare Box2D world built body by body, with no objects, transforms or callbacks: the yardstick the
// physics benchmark holds PhysicsWorld2D against. Filtering uses Box2D's own category bits, so only
// layers 0..15 exist here.
#include "platform/engine/math.h"
#include "platform/physics/body_type2d.h"

#include <cstdint>
#include <memory>
#include <span>

namespace engine {

class ReferenceBox2DWorld {
 public:
  explicit ReferenceBox2DWorld(Vec2 gravity = {0, -9.81f});
  ~ReferenceBox2DWorld();
  ReferenceBox2DWorld(const ReferenceBox2DWorld&) = delete;
  ReferenceBox2DWorld& operator=(const ReferenceBox2DWorld&) = delete;

  // Returns the body's index.
  int AddBody(RigidbodyType2D type, Vec2 position, float degrees);
  // Shapes in the body's frame; collidesWith is a mask of layers 0..15.
  void AddCircle(int body, Vec2 center, float radius, int layer, std::uint16_t collidesWith, bool sensor = false);
  // A checked convex piece (see NormalizeConvexPiece).
  void AddPolygon(int body, std::span<const Vec2> piece, int layer, std::uint16_t collidesWith);
  // Same rule as Rigidbody2D: a set mass, the shapes' inertia scaled to it.
  void SetMass(int body, float mass);
  // Hinge at a world point; connected -1 is the world.
  void AddHinge(int body, int connected, Vec2 worldAnchor);
  void Step(float dt);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
