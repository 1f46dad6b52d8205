#pragma once
// Private to the physics adapter: what the world keeps besides the Box2D world itself.
#include "platform/engine/object.h"
#include "platform/physics/box2d_bridge.h"
#include "platform/physics/physics_world2d.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace engine {

struct PhysicsWorld2D::Impl {
  // Contacts and sensor entries are only recorded here; the world acts on them after the step.
  class ContactRecorder final : public b2ContactListener {
   public:
    explicit ContactRecorder(Impl& impl) : impl_(impl) {}
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

   private:
    Impl& impl_;
  };

  // Pairs collide when the layer matrix lets their layers touch.
  class LayerFilter final : public b2ContactFilter {
   public:
    explicit LayerFilter(const PhysicsLayers& layers) : layers_(layers) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

   private:
    const PhysicsLayers& layers_;
  };

  struct TriggerEntry {
    Ref<Collider2D> sensor;
    Ref<Collider2D> other;
  };

  explicit Impl(const PhysicsLayers& layers);

  b2World world;
  b2Body* ground = nullptr;  // the fixed point of hinges without a connected body
  ContactRecorder recorder{*this};
  LayerFilter filter;

  std::vector<Rigidbody2D*> bodies;     // in creation order
  std::vector<Collider2D*> colliders;   // every enabled collider, in enabling order
  std::vector<HingeJoint2D*> joints;    // every enabled hinge, built or waiting for its bodies
  std::uint64_t nextColliderIndex = 1;
  std::uint64_t layersVersion = 0;

  // Touching shape pairs per (sensor, other) collider pair: a collider of several pieces enters once.
  std::map<std::pair<const Collider2D*, const Collider2D*>, int> sensorTouches;
  std::vector<TriggerEntry> triggers;
};

}  // namespace engine
