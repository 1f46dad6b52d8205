/*
 * Registers a hinge with the physics world while it is enabled and has the joint built again after
 * each setting change. Awake has to come before OnEnable, which uses the world pointer unchecked.
 * Rebuild does nothing before Awake or while disabled, so settings can be stored early.
 */
#include "platform/physics/hinge_joint2d.h"

#include "platform/engine/transform.h"
#include "platform/physics/box2d_bridge.h"
#include "platform/physics/physics_world2d.h"
#include "platform/physics/rigidbody2d.h"

namespace engine {

void HingeJoint2D::Awake() { world_ = &PhysicsWorld2D::Of(engine()); }

void HingeJoint2D::OnEnable() {
  inSimulation_ = true;
  world_->AddJoint(*this);
}

void HingeJoint2D::OnDisable() {
  inSimulation_ = false;
  world_->RemoveJoint(*this);
}

void HingeJoint2D::Rebuild() {
  if (world_ && inSimulation_) world_->BuildJoint(*this);
}

void HingeJoint2D::setConnectedBody(Rigidbody2D* body) {
  connectedBody_ = body;
  hasConnectedBody_ = body != nullptr;
  Rebuild();
}

void HingeJoint2D::setAnchor(Vec2 local) {
  anchor_ = local;
  Rebuild();
}

void HingeJoint2D::setConnectedAnchor(Vec2 anchor) {
  connectedAnchor_ = anchor;
  Rebuild();
}

void HingeJoint2D::setAutoConfigureConnectedAnchor(bool autoConfigure) {
  autoConfigure_ = autoConfigure;
  Rebuild();
}

Vec2 HingeJoint2D::worldAnchor() const {
  // Without a joint there is no simulated anchor, so the local one goes through the object's
  // current transform.
  if (joint_) return box2d_bridge::FromB2(joint_->GetAnchorA());
  return transform().TransformPoint(Vec3(anchor_)).xy();
}

}  // namespace engine
