#pragma once
// Splits a simple polygon (convex or not, either winding) into triangles by ear clipping.
#include "platform/engine/math.h"

#include <span>
#include <vector>

namespace engine {

// Twice the signed area: positive when the points turn counter-clockwise in a y-up frame.
float SignedArea2(std::span<const Vec2> points);

// Appends index triples into points to out. A degenerate or self-intersecting outline falls back
// to a fan, so something is always drawn.
void TriangulatePolygon(std::span<const Vec2> points, std::vector<int>& out);

}  // namespace engine
