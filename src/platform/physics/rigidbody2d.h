#pragma once
// A 2D body on an object. The body exists while the component is enabled on an active object.
// Before every physics step it takes its object's world position (x, y) and z rotation when game
// code moved the object (always for kinematic and static bodies, which are moved only that way);
// after the step a dynamic or moving kinematic body writes its pose back to the object (x, y and
// rotation in [0, 360); z is left alone). Values set while there is no body are kept and applied
// when it is created.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/physics/body_type2d.h"
#include "platform/physics/physics_material2d.h"
#include "platform/physics/pose2d.h"

#include <optional>
#include <vector>

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld2D;

class Rigidbody2D final : public Component {
 public:
  RigidbodyType2D bodyType() const { return type_; }
  void setBodyType(RigidbodyType2D type);
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float scale);

  Vec2 velocity() const;
  void setVelocity(Vec2 velocity);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);
  // Velocity damping per second (Box2D's linear and angular damping).
  float linearDrag() const { return linearDrag_; }
  void setLinearDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);

  // The mass is 1 unless set, whatever the colliders' size; with useAutoMass it comes from the
  // colliders' areas and densities. Static and kinematic bodies do not use it.
  float mass() const;
  void setMass(float mass);
  bool useAutoMass() const { return useAutoMass_; }
  void setUseAutoMass(bool autoMass);
  // In the object's local space; automatic (the colliders' centroid) until set.
  Vec2 centerOfMass() const;
  void setCenterOfMass(Vec2 local);
  Vec2 worldCenterOfMass() const;

  // Material given to attached colliders that have none of their own.
  const std::optional<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
  void setSharedMaterial(std::optional<PhysicsMaterial2D> material);

  // Ignored by static bodies and while there is no body.
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void WakeUp();
  bool IsAwake() const;

  // The body's pose as last simulated (the object's pose while there is no body).
  Vec2 position() const;
  float rotation() const;
  bool simulated() const { return body_ != nullptr; }
  const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld2D;

  void ApplyMass();

  PhysicsWorld2D* world_ = nullptr;
  b2Body* body_ = nullptr;
  std::vector<Collider2D*> colliders_;

  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  float gravityScale_ = 1;
  Vec2 velocity_{};
  float angularVelocity_ = 0;  // degrees per second
  float linearDrag_ = 0;
  float angularDrag_ = 0.05f;
  float mass_ = 1;
  bool useAutoMass_ = false;
  std::optional<Vec2> centerOfMass_;
  std::optional<PhysicsMaterial2D> material_;

  // The object's world pose as the world last read or wrote it; a difference means game code moved it.
  Pose2D synced_;
};

}  // namespace engine
