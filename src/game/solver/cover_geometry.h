#pragma once
// The geometry of the game's cover test, without the engine: the eight-point check ring around a
// screw and the plate pieces placed in board space. A ring point is blocked when a plate of a higher
// physics layer contains it.
#include <array>
#include <span>
#include <vector>

#include "game/gameplay/level_file.h"
#include "platform/engine/math.h"

namespace boltbox::levels {

// Half the width of the screw head the ring is measured on; a door screw's head is scaled down first.
inline constexpr float kRingRadius = 0.3f;
inline constexpr float kDoorRingScale = 0.45f;
// A tap picks colliders within this radius of the finger.
inline constexpr float kTapRadius = 0.35f;

float RingRadius(const LevelScrew& screw);

// In the game's order: up, right, left, down, then the four diagonals at half the radius.
std::array<engine::Vec2, 8> CheckRing(engine::Vec2 centre, float radius);

// A plate's convex pieces after its rotation and position.
struct PlacedPlate {
  std::vector<std::vector<engine::Vec2>> pieces;  // counter-clockwise
  std::vector<engine::Vec2> outline;
  // The collider test: inside one of the pieces.
  bool Contains(engine::Vec2 point) const;
  // Distance from the point to the outline's edges, inside or out.
  float EdgeDistance(engine::Vec2 point) const;
};

engine::Vec2 PlateToBoard(const LevelPlate& plate, engine::Vec2 local);
// Uses the stored pieces, or splits the outline when none are stored.
PlacedPlate PlacePlate(const LevelPlate& plate);

bool ConvexContains(std::span<const engine::Vec2> ccw, engine::Vec2 point);
float PointSegmentDistance(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b);

}  // namespace boltbox::levels
