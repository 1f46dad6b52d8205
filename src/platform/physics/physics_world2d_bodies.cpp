// How components become Box2D bodies, shapes and joints, and stop being them.
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/convex_decomposition.h"
#include "platform/physics/hinge_joint2d.h"
#include "platform/physics/physics_world2d.h"
#include "platform/physics/physics_world2d_impl.h"
#include "platform/physics/rigidbody2d.h"

#include <algorithm>
#include <cmath>

namespace engine {

using namespace box2d_bridge;

namespace {

// The nearest enabled body on the object or above it.
Rigidbody2D* NearestBody(GameObject& object) {
  // The search starts at the object itself and climbs. A component whose `body_` is null is passed
  // over, so a disabled body on the object leaves its colliders to a parent's body. Callers can
  // therefore use `body_` of the result unchecked.
  for (GameObject* o = &object; o; o = o->parent())
    for (Rigidbody2D* rb : o->GetComponents<Rigidbody2D>())
      if (rb->simulated()) return rb;
  return nullptr;
}

template <class T>
void EraseOne(std::vector<T*>& list, const T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

}  // namespace

void PhysicsWorld2D::AddCollider(Collider2D& collider) {
  // Zero means no index yet, since the counter starts at 1. A collider that is disabled and
  // enabled again keeps its first index, while its place in the list moves to the end.
  if (collider.creationIndex_ == 0) collider.creationIndex_ = impl_->nextColliderIndex++;
  impl_->colliders.push_back(&collider);
  BuildShapes(collider);
}

void PhysicsWorld2D::RemoveCollider(Collider2D& collider) {
  ClearShapes(collider);
  EraseOne(impl_->colliders, &collider);
}

// Rebuilds from scratch: old shapes go first, then the collider attaches to the nearest simulated
// body or gets a static body of its own. Geometry is taken through world space into that body's
// frame, because the body may sit on a parent object and Box2D bodies carry no scale.
void PhysicsWorld2D::BuildShapes(Collider2D& collider) {
  ClearShapes(collider);
  Transform& t = collider.transform();
  Rigidbody2D* rb = NearestBody(collider.gameObject());
  b2Body* body = nullptr;
  Pose2D bodyPose;
  if (rb) {
    body = rb->body_;
    bodyPose = ReadWorldPose(rb->transform());
  } else {
    bodyPose = ReadWorldPose(t);
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(bodyPose.x, bodyPose.y);
    def.angle = bodyPose.degrees * kDegToRad;
    collider.ownBody_ = body = impl_->world.CreateBody(&def);
    // Remembers the pose the static body was built at, the counterpart of `synced_` on a
    // Rigidbody2D.
    collider.ownBodySynced_ = bodyPose;
  }
  collider.objectLayer_ = collider.gameObject().layer();
  collider.layer_ = CheckedLayer(collider.objectLayer_);
  collider.attachedBody_ = rb;

  b2FixtureDef def;
  const PhysicsMaterial2D material = collider.effectiveMaterial();
  def.friction = material.friction;
  def.restitution = material.bounciness;
  def.density = collider.density_;
  def.isSensor = collider.isTrigger_;
  // Box2D knows only fixtures; this pointer leads from a fixture back to its collider.
  def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);

  const std::string owner = "collider on \"" + collider.gameObject().name() + "\": ";
  const ColliderGeometry geometry = collider.LocalGeometry();
  const Vec3 scale = t.lossyScale();
  for (const auto& circle : geometry.circles) {
    // Box2D circles cannot become ellipses, so the larger axis scale wins: radius 0.5 under scale
    // (2, -3) gives 1.5. The negated test below also catches NaN.
    const float radius = circle.radius * std::max(std::abs(scale.x), std::abs(scale.y));
    if (!(radius > 0) || !std::isfinite(radius)) {
      LogError(owner + "circle of zero size left out");
      continue;
    }
    b2CircleShape shape;
    shape.m_p = ToB2(ToBodySpace(t.TransformPoint(Vec3(circle.center)).xy(), bodyPose));
    shape.m_radius = radius;
    def.shape = &shape;
    collider.fixtures_.push_back(body->CreateFixture(&def));
  }
  for (std::size_t i = 0; i < geometry.polygons.size(); ++i) {
    std::vector<Vec2> points;
    // With an unrotated body at (3, 2), a corner at world (5, 2) becomes (2, 0).
    for (Vec2 p : geometry.polygons[i]) points.push_back(ToBodySpace(t.TransformPoint(Vec3(p)).xy(), bodyPose));
    // Checked again in body space: the object's scale may have squeezed the piece.
    if (std::string error = NormalizeConvexPiece(points); !error.empty()) {
      LogError(owner + "piece " + std::to_string(i) + " left out: " + error);
      continue;
    }
    std::vector<b2Vec2> corners;
    for (Vec2 p : points) corners.push_back(ToB2(p));
    b2PolygonShape shape;
    shape.Set(corners.data(), static_cast<int32>(corners.size()));
    def.shape = &shape;
    collider.fixtures_.push_back(body->CreateFixture(&def));
  }
  // CreateFixture recomputes the body's mass from densities, which would replace a set mass, so
  // the mass is applied again once all pieces are on.
  if (rb) {
    rb->colliders_.push_back(&collider);
    rb->ApplyMass();
  }
}

// Destroying an own static body takes its fixtures along; on a shared body they must be destroyed
// one by one, while `body_` is still valid. Calling it for a collider without shapes does nothing,
// so BuildShapes can call it unconditionally.
void PhysicsWorld2D::ClearShapes(Collider2D& collider) {
  if (collider.ownBody_) {
    impl_->world.DestroyBody(collider.ownBody_);
    collider.ownBody_ = nullptr;
  } else if (Rigidbody2D* rb = collider.attachedBody_) {
    for (b2Fixture* f : collider.fixtures_) rb->body_->DestroyFixture(f);
  }
  collider.fixtures_.clear();
  if (Rigidbody2D* rb = collider.attachedBody_) {
    collider.attachedBody_ = nullptr;
    EraseOne(rb->colliders_, &collider);
    rb->ApplyMass();
  }
}

void PhysicsWorld2D::ApplyMaterial(Collider2D& collider) {
  const PhysicsMaterial2D material = collider.effectiveMaterial();
  for (b2Fixture* f : collider.fixtures_) {
    f->SetFriction(material.friction);
    f->SetRestitution(material.bounciness);
    // A contact stores its mixed friction and restitution when it is created, so existing contacts
    // would keep the old values. The body's list also covers its other fixtures, hence the filter.
    for (b2ContactEdge* edge = f->GetBody()->GetContactList(); edge; edge = edge->next) {
      b2Contact* contact = edge->contact;
      if (contact->GetFixtureA() != f && contact->GetFixtureB() != f) continue;
      contact->ResetFriction();
      contact->ResetRestitution();
    }
  }
}

// The body must exist before colliders are reassigned, because NearestBody skips components
// without one. Recording the pose in `synced_` keeps the next comparison from taking creation for
// a move by game code.
void PhysicsWorld2D::AddBody(Rigidbody2D& rb) {
  const Pose2D pose = ReadWorldPose(rb.transform());
  b2BodyDef def;
  def.type = ToB2(rb.type_);
  def.position.Set(pose.x, pose.y);
  def.angle = pose.degrees * kDegToRad;
  def.linearVelocity = ToB2(rb.velocity_);
  def.angularVelocity = rb.angularVelocity_ * kDegToRad;
  def.gravityScale = rb.gravityScale_;
  def.linearDamping = rb.linearDrag_;
  def.angularDamping = rb.angularDrag_;
  rb.body_ = impl_->world.CreateBody(&def);
  rb.synced_ = pose;
  impl_->bodies.push_back(&rb);

  // Colliders below that were static or on a body further up now belong to this one.
  for (Collider2D* c : rb.gameObject().GetComponentsInChildren<Collider2D>())
    if (c->inSimulation_ && c->attachedBody_ != &rb && NearestBody(c->gameObject()) == &rb) BuildShapes(*c);
  // Needed even after the rebuilds above, since a body that gained no collider has not had its
  // mass applied yet.
  rb.ApplyMass();

  // Hinges on this object and hinges elsewhere that name this body as connected may both have been
  // waiting for it.
  const std::vector<HingeJoint2D*> waiting = impl_->joints;
  for (HingeJoint2D* joint : waiting)
    if (!joint->joint_) BuildJoint(*joint);
}

// Box2D frees a body's joints and fixtures along with it, so pointers to them are dropped first.
// The hinges stay in the world's list and are retried by a later AddBody.
void PhysicsWorld2D::RemoveBody(Rigidbody2D& rb) {
  if (!rb.body_) return;
  for (HingeJoint2D* joint : impl_->joints)
    if (joint->joint_ && (joint->joint_->GetBodyA() == rb.body_ || joint->joint_->GetBodyB() == rb.body_))
      DestroyJoint(*joint);
  // A copy, because the body's own list is cleared before the colliders are rebuilt. Rebuilding
  // waits until `body_` is null, or NearestBody would return this body again.
  const std::vector<Collider2D*> orphans = rb.colliders_;
  for (Collider2D* c : orphans) {
    c->fixtures_.clear();  // they go with the body
    c->attachedBody_ = nullptr;
  }
  rb.colliders_.clear();
  impl_->world.DestroyBody(rb.body_);
  rb.body_ = nullptr;
  EraseOne(impl_->bodies, &rb);
  // Colliders still enabled move to the next body up, or become static.
  for (Collider2D* c : orphans)
    if (c->inSimulation_) BuildShapes(*c);
}

void PhysicsWorld2D::AddJoint(HingeJoint2D& joint) {
  impl_->joints.push_back(&joint);
  BuildJoint(joint);
}

void PhysicsWorld2D::RemoveJoint(HingeJoint2D& joint) {
  DestroyJoint(joint);
  EraseOne(impl_->joints, &joint);
}

// Leaves the hinge unbuilt, with a null `joint_`, when a body it needs is absent. Unlike
// colliders, a hinge looks for its body on its own object only.
void PhysicsWorld2D::BuildJoint(HingeJoint2D& joint) {
  DestroyJoint(joint);
  Rigidbody2D* own = joint.gameObject().GetComponent<Rigidbody2D>();
  if (!own || !own->body_) return;  // built when the body appears
  Rigidbody2D* connected = joint.hasConnectedBody_ ? joint.connectedBody_.get() : nullptr;
  // A connected body that was assigned but is gone or disabled keeps the hinge waiting; it is not
  // pinned to the world instead.
  if (joint.hasConnectedBody_ && (!connected || !connected->body_)) return;
  if (connected == own) {
    LogError("hinge on \"" + joint.gameObject().name() + "\" is connected to its own body");
    return;
  }
  const Vec2 worldAnchor = joint.transform().TransformPoint(Vec3(joint.anchor_)).xy();
  // The stored anchor is overwritten at each build: in the connected object's local space, or in
  // world space when there is none.
  if (joint.autoConfigure_)
    joint.connectedAnchor_ = connected ? connected->transform().InverseTransformPoint(Vec3(worldAnchor)).xy() : worldAnchor;
  const Pose2D ownPose = ReadWorldPose(own->transform());
  b2RevoluteJointDef def;
  def.bodyA = own->body_;
  def.localAnchorA = ToB2(ToBodySpace(worldAnchor, ownPose));
  if (connected) {
    const Pose2D connectedPose = ReadWorldPose(connected->transform());
    const Vec2 worldConnected = connected->transform().TransformPoint(Vec3(joint.connectedAnchor_)).xy();
    def.bodyB = connected->body_;
    def.localAnchorB = ToB2(ToBodySpace(worldConnected, connectedPose));
    // The angle between the bodies at build time counts as the rest angle: own 30 and connected 90
    // degrees give 60, passed in radians.
    def.referenceAngle = (connectedPose.degrees - ownPose.degrees) * kDegToRad;
  } else {
    def.bodyB = impl_->ground;
    // Without a connected body the anchor is taken as a world point and goes to the ground body
    // unconverted.
    def.localAnchorB = ToB2(joint.connectedAnchor_);
    def.referenceAngle = -ownPose.degrees * kDegToRad;
  }
  def.collideConnected = false;
  joint.joint_ = impl_->world.CreateJoint(&def);
}

void PhysicsWorld2D::DestroyJoint(HingeJoint2D& joint) {
  if (!joint.joint_) return;
  impl_->world.DestroyJoint(joint.joint_);
  joint.joint_ = nullptr;
}

}  // namespace engine
