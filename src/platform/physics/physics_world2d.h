#pragma once
// The 2D physics world of one engine, over Box2D. Each fixed step: transforms moved by game code are
// pushed into the bodies, the world steps (8 velocity and 3 position iterations), dynamic bodies
// write their pose back to their objects, then the sensor entries buffered during the step are
// delivered to TriggerListener2D components on the sensor's object. Nothing changes the simulation
// inside Box2D's callbacks.
#include "platform/engine/engine_system.h"
#include "platform/engine/math.h"
#include "platform/physics/physics_layers.h"

#include <limits>
#include <memory>
#include <vector>

namespace engine {

class Collider2D;
class Engine;
class HingeJoint2D;
class Rigidbody2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec3 point{};        // the ray's point at the collider's depth
  float distance = 0;  // from the ray's origin along z
  explicit operator bool() const { return collider != nullptr; }
};

class PhysicsWorld2D final : public EngineSystem {
 public:
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  // The engine's world, added to its systems on first use.
  static PhysicsWorld2D& Of(Engine& engine);

  PhysicsWorld2D();
  ~PhysicsWorld2D() override;

  Vec2 gravity() const;
  void setGravity(Vec2 gravity);
  PhysicsLayers& layers() { return layers_; }
  const PhysicsLayers& layers() const { return layers_; }

  void FixedStep(float fixedDeltaTime) override;
  // Pushes objects moved since the last step into the simulation now; queries otherwise see the
  // poses of the last step (or of creation).
  void SyncTransforms();

  // The collider overlapping the circle that is nearest the viewer (lowest depth; on equal depth the
  // one enabled first), or null. Sensors count.
  Collider2D* OverlapCircle(Vec2 point, float radius, LayerMask mask = kAllLayers) const;
  // Every overlapping collider, nearest the viewer first.
  std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius, LayerMask mask = kAllLayers) const;
  // The first collider met by a ray from origin along +z (into the screen): the lowest-depth collider
  // at or beyond origin.z, within distance, whose shape contains (origin.x, origin.y).
  RaycastHit2D GetRayIntersection(Vec3 origin, float distance = std::numeric_limits<float>::infinity(),
                                  LayerMask mask = kAllLayers) const;

 private:
  friend class Collider2D;
  friend class HingeJoint2D;
  friend class Rigidbody2D;
  struct Impl;

  void AddCollider(Collider2D& collider);
  void RemoveCollider(Collider2D& collider);
  void BuildShapes(Collider2D& collider);
  void ClearShapes(Collider2D& collider);
  void ApplyMaterial(Collider2D& collider);
  void AddBody(Rigidbody2D& body);
  void RemoveBody(Rigidbody2D& body);
  void AddJoint(HingeJoint2D& joint);
  void RemoveJoint(HingeJoint2D& joint);
  void BuildJoint(HingeJoint2D& joint);
  void DestroyJoint(HingeJoint2D& joint);
  void WriteBackPoses();
  void DeliverTriggers();

  PhysicsLayers layers_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
