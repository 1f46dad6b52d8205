/*
 * Converts poses, angles and body types between engine objects and Box2D, and replaces a body's
 * shape-derived mass data where asked.
 */
#include "platform/physics/box2d_bridge.h"

#include "platform/engine/transform.h"

#include <cmath>

namespace engine::box2d_bridge {

b2BodyType ToB2(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
  }
  return b2_staticBody;
}

Pose2D ReadWorldPose(const Transform& transform) {
  Vec3 p = transform.localPosition();
  float degrees = transform.localRotationZ();
  // Carries the point up one parent at a time: local (1, 0) under a parent at (5, 0) with scale 2
  // and 90 degrees ends at (5, 2). The object's own scale plays no part.
  for (const Transform* parent = transform.parent(); parent; parent = parent->parent()) {
    const Vec3 s = parent->localScale();
    Vec2 v{p.x * s.x, p.y * s.y};
    const float r = parent->localRotationZ();
    if (r != 0) v = Rotate(v, r);
    const Vec3 o = parent->localPosition();
    p = {o.x + v.x, o.y + v.y, p.z};
    degrees += r;
  }
  return {p.x, p.y, degrees};
}

Vec2 ToBodySpace(Vec2 world, const Pose2D& body) {
  return Rotate(Vec2{world.x - body.x, world.y - body.y}, -body.degrees);
}

float NormalizedDegrees(float radians) {
  float degrees = std::fmod(radians * kRadToDeg, 360.0f);
  if (degrees < 0) degrees += 360.0f;
  // Adding 360 to a tiny negative angle can round to exactly 360, which is outside the range.
  return degrees >= 360.0f ? 0.0f : degrees;
}

void OverrideMass(b2Body& body, bool autoMass, float mass, const std::optional<Vec2>& localCenter) {
  if (body.GetType() != b2_dynamicBody) return;
  // Starts again from the shapes, so an earlier override is not scaled a second time.
  body.ResetMassData();
  if (autoMass && !localCenter) return;
  b2MassData data;
  body.GetMassData(&data);
  // Box2D reports inertia about the body origin. With mass 2, centre (1, 0) and inertia 5, the
  // centre value is 3; setting mass 4 scales it to 6, and the offset of 4 makes 10.
  float inertiaAtCenter = data.I - data.mass * b2Dot(data.center, data.center);
  if (!autoMass) {
    inertiaAtCenter *= data.mass > 0 ? mass / data.mass : 1.0f;
    data.mass = mass;
  }
  if (localCenter) data.center = ToB2(*localCenter);
  // Box2D takes the inertia about the body origin and asserts that it stays positive about the centre.
  const float offset = data.mass * b2Dot(data.center, data.center);
  data.I = inertiaAtCenter > 1e-5f * offset && inertiaAtCenter > 0 ? inertiaAtCenter + offset : 0.0f;
  body.SetMassData(&data);
}

}  // namespace engine::box2d_bridge
