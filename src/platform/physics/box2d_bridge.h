#pragma once
// Private to the physics adapter: Box2D itself and the conversions to and from it. Only .cpp files
// under src/platform include this.
#include "platform/engine/math.h"
#include "platform/physics/body_type2d.h"
#include "platform/physics/pose2d.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <optional>

namespace engine {

class Collider2D;
class Transform;

namespace box2d_bridge {

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
b2BodyType ToB2(RigidbodyType2D type);

// The object's world position and rotation, computed as Transform does (without trigonometry on
// unrotated levels, which keeps the per-step comparison cheap).
Pose2D ReadWorldPose(const Transform& transform);
// A world point in the frame of a body at the given pose (bodies have no scale).
Vec2 ToBodySpace(Vec2 world, const Pose2D& body);
// Rotation in [0, 360).
float NormalizedDegrees(float radians);

// Gives a dynamic body a set mass (the shapes' inertia scaled to it) unless autoMass, and a set
// centre of mass when one is given; otherwise the shapes' own values.
void OverrideMass(b2Body& body, bool autoMass, float mass, const std::optional<Vec2>& localCenter);

// Box2D offers the user data through a non-const accessor only.
inline Collider2D* ColliderOf(const b2Fixture* fixture) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

}  // namespace box2d_bridge
}  // namespace engine
