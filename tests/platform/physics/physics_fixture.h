#pragma once
// Small builders for physics tests: boxes, plates and screws on a fresh engine.
#include "platform/engine/engine.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/hinge_joint2d.h"
#include "platform/physics/physics_world2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/trigger_listener2d.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace physicstest {

using engine::Vec2;
using engine::Vec3;

inline std::vector<Vec2> Box(float halfWidth, float halfHeight) {
  return {{-halfWidth, -halfHeight}, {halfWidth, -halfHeight}, {halfWidth, halfHeight}, {-halfWidth, halfHeight}};
}

// A 4 × 3 plate centred on its object with a 1 × 2 notch from the top edge down to y = -0.5.
inline std::vector<Vec2> NotchedPlate() {
  return {{-2, -1.5f}, {2, -1.5f}, {2, 1.5f}, {0.5f, 1.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}, {-0.5f, 1.5f}, {-2, 1.5f}};
}

struct Plate {
  engine::GameObject* object;
  engine::Rigidbody2D* body;
  engine::PolygonCollider2D* collider;
};

inline Plate MakePlate(const std::string& name, const std::vector<Vec2>& outline, Vec3 position,
                       engine::RigidbodyType2D type, int layer = 0) {
  auto* object = engine::GameObject::Create(name);
  object->transform().setPosition(position);
  object->setLayer(layer);
  object->setTag("Panel");
  auto* body = object->AddComponent<engine::Rigidbody2D>();
  body->setBodyType(type);
  auto* collider = object->AddComponent<engine::PolygonCollider2D>();
  EXPECT_EQ(collider->SetOutline(outline), "");
  return {object, body, collider};
}

struct Screw {
  engine::GameObject* object;
  engine::Rigidbody2D* body;
  engine::CircleCollider2D* collider;
};

inline Screw MakeScrew(const std::string& name, Vec3 position, int layer = 0) {
  auto* object = engine::GameObject::Create(name);
  object->transform().setPosition(position);
  object->setLayer(layer);
  object->setTag("Screw");
  auto* body = object->AddComponent<engine::Rigidbody2D>();
  body->setBodyType(engine::RigidbodyType2D::Kinematic);
  auto* collider = object->AddComponent<engine::CircleCollider2D>();
  collider->setRadius(0.2f);
  return {object, body, collider};
}

// Hinges the plate on the screw the way the board does: anchor at the screw, connected anchor at
// the screw's centre.
inline engine::HingeJoint2D* HingeOn(const Plate& plate, const Screw& screw) {
  auto* hinge = plate.object->AddComponent<engine::HingeJoint2D>();
  hinge->setAutoConfigureConnectedAnchor(false);
  hinge->setConnectedBody(screw.body);
  hinge->setAnchor(plate.object->transform().InverseTransformPoint(screw.object->transform().position()).xy());
  hinge->setConnectedAnchor({0, 0});
  return hinge;
}

// Records the colliders that enter the sensor on its object.
class EntryLog : public engine::Component, public engine::TriggerListener2D {
 public:
  explicit EntryLog(std::vector<std::string>& entries) : entries_(entries) {}
  std::function<void(engine::Collider2D&)> onEnter;
  void OnTriggerEnter2D(engine::Collider2D& other) override {
    entries_.push_back(other.gameObject().name());
    if (onEnter) onEnter(other);
  }

 private:
  std::vector<std::string>& entries_;
};

}  // namespace physicstest
