/*
 * Each setting lives in a field and, while a body exists, is also passed on to Box2D. Enabling has
 * the world create the body from those fields, and disabling has it destroyed. Getters for
 * simulated quantities ask the body first and fall back to the field or the transform.
 */
#include "platform/physics/rigidbody2d.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/physics/box2d_bridge.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world2d.h"

#include <cmath>

namespace engine {

using namespace box2d_bridge;

// OnEnable and OnDisable use `world_` unchecked, so this has to run before them.
void Rigidbody2D::Awake() { world_ = &PhysicsWorld2D::Of(engine()); }
void Rigidbody2D::OnEnable() { world_->AddBody(*this); }
void Rigidbody2D::OnDisable() { world_->RemoveBody(*this); }

// Box2D recomputes mass data when the type changes, so the mass settings are applied again.
void Rigidbody2D::setBodyType(RigidbodyType2D type) {
  type_ = type;
  if (!body_) return;
  body_->SetType(ToB2(type));
  ApplyMass();
}

void Rigidbody2D::setGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) body_->SetGravityScale(scale);
}

// `velocity_` holds the last value set, not the simulated one, and is what a newly created body
// starts with.
Vec2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::setVelocity(Vec2 velocity) {
  velocity_ = velocity;
  if (body_) body_->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::setLinearDrag(float drag) {
  linearDrag_ = drag;
  if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::setAngularDrag(float drag) {
  angularDrag_ = drag;
  if (body_) body_->SetAngularDamping(drag);
}

float Rigidbody2D::mass() const {
  return useAutoMass_ && body_ && type_ == RigidbodyType2D::Dynamic ? body_->GetMass() : mass_;
}

void Rigidbody2D::setMass(float mass) {
  // Written as a negation so that NaN is refused too; the previous mass stays in force.
  if (!(mass > 0) || !std::isfinite(mass)) {
    LogError("body on \"" + gameObject().name() + "\": mass must be a positive number");
    return;
  }
  mass_ = mass;
  ApplyMass();
}

void Rigidbody2D::setUseAutoMass(bool autoMass) {
  useAutoMass_ = autoMass;
  ApplyMass();
}

Vec2 Rigidbody2D::centerOfMass() const {
  if (body_ && type_ == RigidbodyType2D::Dynamic) return FromB2(body_->GetLocalCenter());
  return centerOfMass_.value_or(Vec2{});
}

void Rigidbody2D::setCenterOfMass(Vec2 local) {
  centerOfMass_ = local;
  ApplyMass();
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
  if (body_) return FromB2(body_->GetWorldCenter());
  return transform().TransformPoint(Vec3(centerOfMass())).xy();
}

void Rigidbody2D::setSharedMaterial(std::optional<PhysicsMaterial2D> material) {
  material_ = material;
  // Without a body the list is empty and the material is merely stored.
  if (world_)
    for (Collider2D* c : colliders_) world_->ApplyMaterial(*c);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (!body_) return;
  // An impulse changes velocity at once: 4 on a mass of 2 adds 2. A force of 4 over a 0.02 second
  // step adds 0.04. Both wake a sleeping body.
  if (mode == ForceMode2D::Impulse) {
    body_->ApplyLinearImpulseToCenter(ToB2(force), true);
  } else {
    body_->ApplyForceToCenter(ToB2(force), true);  // Box2D spends it over the next step
  }
}

void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

Vec2 Rigidbody2D::position() const { return body_ ? FromB2(body_->GetPosition()) : transform().position().xy(); }

// Box2D does not wrap angles, so a body's value may lie outside 0 to 360.
float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * kRadToDeg : transform().rotationZ(); }

void Rigidbody2D::ApplyMass() {
  if (body_) OverrideMass(*body_, useAutoMass_, mass_, centerOfMass_);
}

}  // namespace engine
