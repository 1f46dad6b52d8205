#pragma once
// The plate outlines the generator draws from: bars, L, T, U and cross shapes (all but the bar are
// concave), each with the spots where a holding screw sits well inside the plate.
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/random.h"

namespace boltbox::levels {

enum class PlateKind { bar, ell, tee, you, cross };

struct PlateShape {
  PlateKind kind = PlateKind::bar;
  std::vector<engine::Vec2> outline;      // plate units, counter-clockwise
  std::vector<engine::Vec2> screwSpots;   // candidate holding-screw positions, plate units
  float radius = 0;                       // farthest outline corner from the plate origin
};

// Arms are `thickness` wide, so a screw on an arm's centre line keeps half of it to every edge.
PlateShape MakePlateShape(PlateKind kind, float width, float height, float thickness);

// A random shape; concave kinds only when allowed. `crowd` in [0, 1] shrinks the plates for boards
// that must hold many of them.
PlateShape RandomPlateShape(engine::Random& random, bool concave, float crowd);

}  // namespace boltbox::levels
