/*
 * Validates a circle collider's radius and describes its shape as one circle at the collider's
 * offset.
 */
#include "platform/physics/circle_collider2d.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

#include <cmath>

namespace engine {

bool CircleCollider2D::setRadius(float radius) {
  // The negated comparison also catches NaN. A refused value leaves the old radius and shapes in
  // place.
  if (!(radius > 0) || !std::isfinite(radius)) {
    LogError("circle collider on \"" + gameObject().name() + "\": radius must be a positive number");
    return false;
  }
  radius_ = radius;
  RebuildShapes();
  return true;
}

ColliderGeometry CircleCollider2D::LocalGeometry() const {
  ColliderGeometry geometry;
  geometry.circles.push_back({offset(), radius_});
  return geometry;
}

}  // namespace engine
