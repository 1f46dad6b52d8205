#pragma once
// A position and z rotation in the plane: what a 2D body shares with its object's transform.
namespace engine {

struct Pose2D {
  float x = 0, y = 0;
  float degrees = 0;
  constexpr bool operator==(const Pose2D&) const = default;
};

}  // namespace engine
