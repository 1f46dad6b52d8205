/*
 * Steps the Box2D world and ties it to the engine's objects. FixedStep keeps a strict order: moved
 * transforms and layer changes go in, Box2D steps, poses come back, and then trigger callbacks
 * run. During the step the contact listener just counts sensor touches and queues entries, because
 * Box2D's world is locked at that time. A body's last synced pose tells a move made from outside
 * from one made by the simulation.
 */
#include "platform/physics/physics_world2d.h"

#include "platform/engine/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world2d_impl.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/trigger_listener2d.h"

namespace engine {

using namespace box2d_bridge;

PhysicsWorld2D::Impl::Impl(const PhysicsLayers& layers) : world(b2Vec2(0, -9.81f)), filter(layers) {
  world.SetContactListener(&recorder);
  world.SetContactFilter(&filter);
  b2BodyDef def;
  // A default definition gives a static body at the origin.
  ground = world.CreateBody(&def);
}

void PhysicsWorld2D::Impl::ContactRecorder::BeginContact(b2Contact* contact) {
  const b2Fixture* a = contact->GetFixtureA();
  const b2Fixture* b = contact->GetFixtureB();
  Collider2D* ca = ColliderOf(a);
  Collider2D* cb = ColliderOf(b);
  // Touches are counted per pair of colliders, since either may have several fixtures. If three
  // pieces of one collider enter a sensor, the count goes 1, 2, 3 and a single entry is queued.
  // Two sensors get an entry each.
  if (a->IsSensor() && impl_.sensorTouches[{ca, cb}]++ == 0) impl_.triggers.push_back({ca, cb});
  if (b->IsSensor() && impl_.sensorTouches[{cb, ca}]++ == 0) impl_.triggers.push_back({cb, ca});
}

// Also called outside the step when shapes are destroyed; it only keeps the counts.
void PhysicsWorld2D::Impl::ContactRecorder::EndContact(b2Contact* contact) {
  const b2Fixture* a = contact->GetFixtureA();
  const b2Fixture* b = contact->GetFixtureB();
  auto release = [&](const Collider2D* sensor, const Collider2D* other) {
    auto it = impl_.sensorTouches.find({sensor, other});
    // Removing the pair at zero lets the next touch count as a new entry.
    if (it != impl_.sensorTouches.end() && --it->second <= 0) impl_.sensorTouches.erase(it);
  };
  if (a->IsSensor()) release(ColliderOf(a), ColliderOf(b));
  if (b->IsSensor()) release(ColliderOf(b), ColliderOf(a));
}

bool PhysicsWorld2D::Impl::LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  return layers_.GetCollision(ColliderOf(a)->layer_, ColliderOf(b)->layer_);
}

PhysicsWorld2D& PhysicsWorld2D::Of(Engine& engine) {
  // The first caller creates the world; later ones find the same one.
  if (auto* world = engine.FindSystem<PhysicsWorld2D>()) return *world;
  return engine.AddSystem<PhysicsWorld2D>();
}

PhysicsWorld2D::PhysicsWorld2D() : impl_(std::make_unique<Impl>(layers_)) {}

PhysicsWorld2D::~PhysicsWorld2D() = default;

Vec2 PhysicsWorld2D::gravity() const { return FromB2(impl_->world.GetGravity()); }

void PhysicsWorld2D::setGravity(Vec2 gravity) { impl_->world.SetGravity(ToB2(gravity)); }

void PhysicsWorld2D::FixedStep(float fixedDeltaTime) {
  SyncTransforms();
  impl_->world.Step(fixedDeltaTime, kVelocityIterations, kPositionIterations);
  WriteBackPoses();
  DeliverTriggers();
}

void PhysicsWorld2D::SyncTransforms() {
  const bool matrixChanged = layers_.version() != impl_->layersVersion;
  impl_->layersVersion = layers_.version();
  for (Rigidbody2D* rb : impl_->bodies) {
    const Pose2D now = ReadWorldPose(rb->transform());
    // A pose equal to the last synced one means nobody moved the object, so Box2D's own state is
    // left alone.
    if (now == rb->synced_) continue;
    rb->synced_ = now;
    rb->body_->SetTransform(b2Vec2(now.x, now.y), now.degrees * kDegToRad);
    // SetTransform does not wake a body, and a sleeping one would hang at its new place.
    if (rb->type_ == RigidbodyType2D::Dynamic) rb->body_->SetAwake(true);
  }
  for (Collider2D* c : impl_->colliders) {
    if (c->ownBody_) {
      const Pose2D now = ReadWorldPose(c->transform());
      if (now != c->ownBodySynced_) {
        c->ownBodySynced_ = now;
        c->ownBody_->SetTransform(b2Vec2(now.x, now.y), now.degrees * kDegToRad);
      }
    }
    const int objectLayer = c->gameObject().layer();
    if (objectLayer != c->objectLayer_ || matrixChanged) {
      // The unchecked layer is stored for the comparison, so an out-of-range one is not reported
      // again at every step.
      c->objectLayer_ = objectLayer;
      c->layer_ = CheckedLayer(objectLayer);
      for (b2Fixture* f : c->fixtures_) f->Refilter();
    }
  }
}

void PhysicsWorld2D::WriteBackPoses() {
  for (Rigidbody2D* rb : impl_->bodies) {
    const b2Body& body = *rb->body_;
    if (rb->type_ == RigidbodyType2D::Static || !body.IsAwake()) continue;
    // The step does not move a kinematic body without velocity, so its transform needs no update.
    if (rb->type_ == RigidbodyType2D::Kinematic && body.GetLinearVelocity() == b2Vec2_zero &&
        body.GetAngularVelocity() == 0)
      continue;
    const b2Vec2 p = body.GetPosition();
    Transform& t = rb->transform();
    // Physics knows only x and y; the object keeps its depth.
    t.setPosition({p.x, p.y, t.position().z});
    t.setRotationZ(NormalizedDegrees(body.GetAngle()));
    // Read back from the transform, so that rounding on the way does not look like an outside move
    // in the next SyncTransforms.
    rb->synced_ = ReadWorldPose(t);
  }
}

void PhysicsWorld2D::DeliverTriggers() {
  if (impl_->triggers.empty()) return;
  std::vector<Impl::TriggerEntry> entries;
  // Taken out first, so anything queued during a callback waits for the next delivery.
  entries.swap(impl_->triggers);
  for (const auto& entry : entries) {
    Collider2D* sensor = entry.sensor.get();
    if (!sensor || !sensor->inSimulation_) continue;
    // Collected before the first call, because a callback may add or remove components.
    std::vector<Ref<Component>> listeners;
    for (const auto& component : sensor->gameObject().components())
      if (dynamic_cast<TriggerListener2D*>(component.get())) listeners.emplace_back(component.get());
    for (const auto& ref : listeners) {
      Component* listener = ref.get();
      Collider2D* other = entry.other.get();
      // Tested again for each listener: an earlier callback may have destroyed either collider,
      // disabled the other one or switched this listener off.
      if (!listener || !other || !other->inSimulation_ || !entry.sensor || !listener->isActiveAndEnabled()) continue;
      dynamic_cast<TriggerListener2D&>(*listener).OnTriggerEnter2D(*other);
    }
  }
}

}  // namespace engine
