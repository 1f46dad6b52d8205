/*
 * Moves a collider in and out of the physics world and keeps its shapes current. Awake has to run
 * first, because OnEnable and OnDisable use the world pointer unchecked. Trigger, offset and
 * density changes rebuild the shapes, while a new material is only applied by the world.
 */
#include "platform/physics/collider2d.h"

#include "platform/engine/transform.h"
#include "platform/physics/box2d_bridge.h"
#include "platform/physics/physics_world2d.h"
#include "platform/physics/rigidbody2d.h"

namespace engine {

void Collider2D::Awake() { world_ = &PhysicsWorld2D::Of(engine()); }

void Collider2D::OnEnable() {
  inSimulation_ = true;
  world_->AddCollider(*this);
}

void Collider2D::OnDisable() {
  // DeliverTriggers skips a collider whose flag is off, so an entry queued before the disable is
  // dropped.
  inSimulation_ = false;
  world_->RemoveCollider(*this);
}

void Collider2D::RebuildShapes() {
  // Before Awake or while disabled, the setters only store their value.
  if (world_ && inSimulation_) world_->BuildShapes(*this);
}

// Rebuilt rather than flipped on the live shapes, so that the sensor bookkeeping sees every
// contact end with the flag it began with.
void Collider2D::setTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  RebuildShapes();
}

void Collider2D::setOffset(Vec2 offset) {
  offset_ = offset;
  RebuildShapes();
}

void Collider2D::setSharedMaterial(std::optional<PhysicsMaterial2D> material) {
  material_ = material;
  if (world_) world_->ApplyMaterial(*this);
}

PhysicsMaterial2D Collider2D::effectiveMaterial() const {
  if (material_) return *material_;
  if (attachedBody_ && attachedBody_->sharedMaterial()) return *attachedBody_->sharedMaterial();
  return {};
}

void Collider2D::setDensity(float density) {
  density_ = density;
  RebuildShapes();
}

float Collider2D::depth() const { return transform().position().z; }

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
  for (const b2Fixture* f : fixtures_)
    if (f->TestPoint(box2d_bridge::ToB2(worldPoint))) return true;
  return false;
}

}  // namespace engine
