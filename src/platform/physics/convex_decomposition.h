#pragma once
// Turns a plate outline (a simple polygon, concave allowed) into convex pieces of at most eight
// corners, the only polygons the physics engine accepts. Bad outlines come back as an error text,
// never as a crash: the physics engine aborts on degenerate polygons, so nothing reaches it unchecked.
#include "platform/engine/math.h"

#include <span>
#include <string>
#include <vector>

namespace engine {

inline constexpr std::size_t kMaxPieceVertices = 8;
// Corners closer than this are one corner (twice the distance the physics engine welds at).
inline constexpr float kMinVertexSpacing = 0.005f;
// A corner within this distance of the line through its neighbours is dropped as a straight run.
inline constexpr float kCollinearTolerance = 1e-4f;

struct ConvexPieces {
  std::vector<std::vector<Vec2>> pieces;  // each counter-clockwise, 3 to 8 corners
  std::string error;                      // empty when the outline was usable
  bool ok() const { return error.empty(); }
};

// Either winding is accepted. Duplicate and collinear corners are removed first; a self-touching,
// self-intersecting or zero-area outline is an error.
ConvexPieces DecomposeOutline(std::span<const Vec2> outline);

// The checks of DecomposeOutline without the split: an error text for an outline it would refuse
// for its shape, else an empty string. For outlines whose pieces were computed beforehand.
std::string CheckOutline(std::span<const Vec2> outline);

// Cleans one convex piece in place (duplicates and straight runs removed, counter-clockwise) and
// returns an error text when it is not a polygon the physics engine takes, else an empty string.
std::string NormalizeConvexPiece(std::vector<Vec2>& piece);

// Twice the signed area (positive when counter-clockwise).
float SignedDoubleArea(std::span<const Vec2> polygon);

}  // namespace engine
