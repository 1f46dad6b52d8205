/*
 * Builds bodies, shapes and hinges straight from the caller's numbers and steps them with the
 * iteration counts of PhysicsWorld2D. Bodies are kept in a list that only grows, so the index from
 * AddBody stays valid for later calls. Those calls use the index unchecked, so it must come from
 * AddBody.
 */
#include "platform/physics/reference_box2d_world.h"

#include "platform/physics/box2d_bridge.h"
#include "platform/physics/physics_world2d.h"

#include <vector>

namespace engine {

using namespace box2d_bridge;

// Member order matters: `groundDef` and `world` are initialized before the constructor body
// creates the ground from them. The default definition gives a static body at the origin.
struct ReferenceBox2DWorld::Impl {
  explicit Impl(Vec2 gravity) : world(ToB2(gravity)) { ground = world.CreateBody(&groundDef); }
  b2BodyDef groundDef;
  b2World world;
  b2Body* ground = nullptr;
  std::vector<b2Body*> bodies;
};

ReferenceBox2DWorld::ReferenceBox2DWorld(Vec2 gravity) : impl_(std::make_unique<Impl>(gravity)) {}

ReferenceBox2DWorld::~ReferenceBox2DWorld() = default;

int ReferenceBox2DWorld::AddBody(RigidbodyType2D type, Vec2 position, float degrees) {
  b2BodyDef def;
  def.type = ToB2(type);
  def.position = ToB2(position);
  def.angle = degrees * kDegToRad;
  // Equals the default angular drag of Rigidbody2D, so both worlds damp spin alike.
  def.angularDamping = 0.05f;
  impl_->bodies.push_back(impl_->world.CreateBody(&def));
  return static_cast<int>(impl_->bodies.size()) - 1;
}

void ReferenceBox2DWorld::AddCircle(int body, Vec2 center, float radius, int layer, std::uint16_t collidesWith,
                                    bool sensor) {
  b2CircleShape shape;
  shape.m_p = ToB2(center);
  shape.m_radius = radius;
  b2FixtureDef def;
  def.shape = &shape;
  def.density = 1;
  def.isSensor = sensor;
  // Layer 3 becomes bit value 8. Box2D lets two shapes collide only if each one's mask contains
  // the other's category.
  def.filter.categoryBits = static_cast<std::uint16_t>(1u << layer);
  def.filter.maskBits = collidesWith;
  impl_->bodies[static_cast<std::size_t>(body)]->CreateFixture(&def);
}

void ReferenceBox2DWorld::AddPolygon(int body, std::span<const Vec2> piece, int layer, std::uint16_t collidesWith) {
  std::vector<b2Vec2> corners;
  for (Vec2 p : piece) corners.push_back(ToB2(p));
  b2PolygonShape shape;
  shape.Set(corners.data(), static_cast<int32>(corners.size()));
  b2FixtureDef def;
  def.shape = &shape;
  def.density = 1;
  def.filter.categoryBits = static_cast<std::uint16_t>(1u << layer);
  def.filter.maskBits = collidesWith;
  impl_->bodies[static_cast<std::size_t>(body)]->CreateFixture(&def);
}

// Call it after adding shapes, because each CreateFixture with density recomputes the mass from
// the shapes.
void ReferenceBox2DWorld::SetMass(int body, float mass) {
  OverrideMass(*impl_->bodies[static_cast<std::size_t>(body)], false, mass, std::nullopt);
}

void ReferenceBox2DWorld::AddHinge(int body, int connected, Vec2 worldAnchor) {
  b2Body* a = impl_->bodies[static_cast<std::size_t>(body)];
  b2Body* b = connected < 0 ? impl_->ground : impl_->bodies[static_cast<std::size_t>(connected)];
  b2RevoluteJointDef def;
  // Initialize derives both local anchors and the rest angle from the bodies' current poses, so
  // place the bodies before hinging them.
  def.Initialize(a, b, ToB2(worldAnchor));
  impl_->world.CreateJoint(&def);
}

void ReferenceBox2DWorld::Step(float dt) {
  impl_->world.Step(dt, PhysicsWorld2D::kVelocityIterations, PhysicsWorld2D::kPositionIterations);
}

}  // namespace engine
