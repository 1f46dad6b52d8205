/*
 * Keeps a polygon as convex pieces and replaces them only after the new input has passed its
 * checks, then has the shapes rebuilt.
 */
#include "platform/physics/polygon_collider2d.h"

#include "platform/physics/convex_decomposition.h"

namespace engine {

std::string PolygonCollider2D::SetOutline(std::span<const Vec2> outline) {
  ConvexPieces split = DecomposeOutline(outline);
  if (!split.ok()) return split.error;
  pieces_ = std::move(split.pieces);
  RebuildShapes();
  return {};
}

std::string PolygonCollider2D::SetPieces(std::vector<std::vector<Vec2>> pieces) {
  if (pieces.empty()) return "no pieces given";
  // Normalizing edits the by-value argument, so a failure leaves `pieces_` untouched. Indices
  // count from 0: a bad third piece reports "piece 2".
  for (std::size_t i = 0; i < pieces.size(); ++i)
    if (std::string error = NormalizeConvexPiece(pieces[i]); !error.empty())
      return "piece " + std::to_string(i) + ": " + error;
  pieces_ = std::move(pieces);
  RebuildShapes();
  return {};
}

ColliderGeometry PolygonCollider2D::LocalGeometry() const {
  ColliderGeometry geometry;
  geometry.polygons = pieces_;
  // The offset goes into the copy, so `pieces_` stays free of it.
  for (auto& piece : geometry.polygons)
    for (Vec2& p : piece) p += offset();
  return geometry;
}

}  // namespace engine
