#pragma once
// Base of the 2D colliders. A collider's shapes join the nearest Rigidbody2D on its object or above
// it; without one it is a static collider that follows its object. Shapes are built when the
// collider is enabled (or its geometry changes) from the object's scale and its pose relative to the
// body at that moment.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/physics/physics_material2d.h"
#include "platform/physics/pose2d.h"

#include <cstdint>
#include <optional>
#include <vector>

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld2D;
class Rigidbody2D;

// A collider's shapes in its object's local space, offset included.
struct ColliderGeometry {
  struct Circle {
    Vec2 center;
    float radius = 0;
  };
  std::vector<Circle> circles;
  std::vector<std::vector<Vec2>> polygons;  // convex pieces
};

class Collider2D : public Component {
 public:
  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool trigger);
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 offset);
  // The collider's own material; without one the attached body's applies, then the default.
  const std::optional<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
  void setSharedMaterial(std::optional<PhysicsMaterial2D> material);
  PhysicsMaterial2D effectiveMaterial() const;
  // Mass per unit area, used when the body's mass is automatic.
  float density() const { return density_; }
  void setDensity(float density);

  Rigidbody2D* attachedRigidbody() const { return attachedBody_; }
  // Depth used by the queries: the object's world z, read when asked (lower is nearer the viewer).
  float depth() const;
  // True while the collider has shapes in the simulation.
  bool simulated() const { return !fixtures_.empty(); }
  // Whether a world point lies inside one of the collider's shapes (as last stepped).
  bool OverlapPoint(Vec2 worldPoint) const;
  // Order of first enabling; breaks depth ties between colliders.
  std::uint64_t creationIndex() const { return creationIndex_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  virtual ColliderGeometry LocalGeometry() const = 0;
  // Subclasses call this when their geometry changed.
  void RebuildShapes();

 private:
  friend class PhysicsWorld2D;

  PhysicsWorld2D* world_ = nullptr;
  bool isTrigger_ = false;
  Vec2 offset_{};
  std::optional<PhysicsMaterial2D> material_;
  float density_ = 1;

  bool inSimulation_ = false;  // between OnEnable and OnDisable
  Rigidbody2D* attachedBody_ = nullptr;
  b2Body* ownBody_ = nullptr;  // the static body of a collider without a Rigidbody2D
  Pose2D ownBodySynced_;
  std::vector<b2Fixture*> fixtures_;
  int objectLayer_ = 0;        // the object's layer when the shapes were last filtered
  int layer_ = 0;              // the same, checked to lie in the matrix
  std::uint64_t creationIndex_ = 0;
};

}  // namespace engine
