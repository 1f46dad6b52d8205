/*
 * Places plates in board space and answers distance and containment questions about them.
 * PlacePlate turns a plate's local pieces and outline into board coordinates with PlateToBoard and
 * makes the pieces counter-clockwise, which ConvexContains relies on. Contains then asks the
 * pieces, while EdgeDistance measures against the outline alone.
 */
#include "game/solver/cover_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/convex_decomposition.h"

namespace boltbox::levels {

using engine::Vec2;

float RingRadius(const LevelScrew& screw) {
  return screw.attributeScrew == AttributeScrew::door ? kRingRadius * kDoorRingScale : kRingRadius;
}

std::array<Vec2, 8> CheckRing(Vec2 c, float r) {
  // The diagonal points are offset by r / 2 on each axis, so with r = 0.3 they are 0.15 across and
  // 0.15 up, about 0.21 from the centre.
  const float h = r / 2;
  return {Vec2{c.x, c.y + r}, Vec2{c.x + r, c.y},     Vec2{c.x - r, c.y},     Vec2{c.x, c.y - r},
          Vec2{c.x - h, c.y + h}, Vec2{c.x + h, c.y + h}, Vec2{c.x - h, c.y - h}, Vec2{c.x + h, c.y - h}};
}

float PointSegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
  const double len2 = dx * dx + dy * dy;
  // t is the projection of p along a to b, clamped to the segment. For a (0,0), b (4,0), p (6,0)
  // it is 24 / 16 = 1.5, cut to 1, giving distance 2. When a equals b, t stays 0 and the distance
  // is to a.
  double t = len2 > 0 ? ((double(p.x) - a.x) * dx + (double(p.y) - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return static_cast<float>(std::hypot(double(p.x) - (a.x + t * dx), double(p.y) - (a.y + t * dy)));
}

bool ConvexContains(std::span<const Vec2> ccw, Vec2 p) {
  for (std::size_t i = 0; i < ccw.size(); ++i) {
    const Vec2 a = ccw[i], b = ccw[(i + 1) % ccw.size()];
    const double cross = (double(b.x) - a.x) * (double(p.y) - a.y) - (double(b.y) - a.y) * (double(p.x) - a.x);
    // A negative cross product puts p to the right of a counter-clockwise edge, hence outside.
    // Zero passes, so points on the border count as inside.
    if (cross < 0) return false;
  }
  return true;
}

bool PlacedPlate::Contains(Vec2 p) const {
  return std::any_of(pieces.begin(), pieces.end(), [p](const auto& piece) { return ConvexContains(piece, p); });
}

float PlacedPlate::EdgeDistance(Vec2 p) const {
  float best = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < outline.size(); ++i)
    best = std::min(best, PointSegmentDistance(p, outline[i], outline[(i + 1) % outline.size()]));
  return best;
}

Vec2 PlateToBoard(const LevelPlate& plate, Vec2 local) {
  const Vec2 r = engine::Rotate(local, plate.rotation);
  return {r.x + plate.position.x, r.y + plate.position.y};
}

PlacedPlate PlacePlate(const LevelPlate& plate) {
  std::vector<std::vector<Vec2>> local = plate.pieces;
  if (local.empty()) local = engine::DecomposeOutline(plate.outline).pieces;
  PlacedPlate placed;
  for (auto& piece : local) {
    std::vector<Vec2> board;
    board.reserve(piece.size());
    for (Vec2 v : piece) board.push_back(PlateToBoard(plate, v));
    // A rotation keeps the winding, but authored pieces might come either way round.
    if (engine::SignedDoubleArea(board) < 0) std::reverse(board.begin(), board.end());
    placed.pieces.push_back(std::move(board));
  }
  for (Vec2 v : plate.outline) placed.outline.push_back(PlateToBoard(plate, v));
  return placed;
}

}  // namespace boltbox::levels
