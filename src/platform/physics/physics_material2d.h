#pragma once
// Surface response of a collider: friction and bounciness (restitution), both 0 and up.
namespace engine {

struct PhysicsMaterial2D {
  float friction = 0.4f;
  float bounciness = 0.0f;
  constexpr bool operator==(const PhysicsMaterial2D&) const = default;
};

}  // namespace engine
