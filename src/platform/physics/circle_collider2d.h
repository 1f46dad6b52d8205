#pragma once
// A circle around the object's position plus the offset; the radius scales with the larger of the
// object's x and y scale.
#include "platform/physics/collider2d.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
 public:
  float radius() const { return radius_; }
  // Refuses (with an error logged and false) a radius that is not a positive number.
  bool setRadius(float radius);

 protected:
  ColliderGeometry LocalGeometry() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
