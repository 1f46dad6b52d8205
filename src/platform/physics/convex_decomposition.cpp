/*
 * Checks an outline and splits it into convex pieces by ear clipping followed by merging. The
 * corners are cleaned first, self-touching and flat outlines are rejected, and the rest is turned
 * counter-clockwise, which the triangulation and the merge rely on. Triangles and merged pieces
 * are lists of indices into the cleaned points, so a shared diagonal is matched exactly. They
 * become coordinates only at the end, where every piece is normalized once more. Failures travel
 * as text, and an empty string means success.
 */
#include "platform/physics/convex_decomposition.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

namespace {

// Predicates run in double precision: the outlines are float, their products are not.
double Cross(Vec2 o, Vec2 a, Vec2 b) {
  // Positive when o, a, b turn counter-clockwise; the size is twice the triangle's area. (0,0),
  // (1,0), (0,1) gives 1.
  return (double(a.x) - o.x) * (double(b.y) - o.y) - (double(a.y) - o.y) * (double(b.x) - o.x);
}

double Distance(Vec2 a, Vec2 b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

double PointSegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
  const double len2 = dx * dx + dy * dy;
  // A segment of no length gives t = 0, which measures the distance to a. The clamp keeps the
  // nearest point on the segment instead of its endless line.
  double t = len2 > 0 ? ((double(p.x) - a.x) * dx + (double(p.y) - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(double(p.x) - (a.x + t * dx), double(p.y) - (a.y + t * dy));
}

bool SegmentsIntersect(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  const double d1 = Cross(c, d, a), d2 = Cross(c, d, b);
  const double d3 = Cross(a, b, c), d4 = Cross(a, b, d);
  // The strict signs accept proper crossings only. Touching ends and overlaps on one line produce
  // a zero here and are left to the end-point distances in SegmentDistance.
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

double SegmentDistance(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  if (SegmentsIntersect(a, b, c, d)) return 0;
  // Two segments that do not cross are nearest at one of their four ends.
  return std::min({PointSegmentDistance(a, c, d), PointSegmentDistance(b, c, d), PointSegmentDistance(c, a, b),
                   PointSegmentDistance(d, a, b)});
}

enum class Corner { Keep, Straight, Spike };

// A corner on the straight line between its neighbours adds nothing; one that turns back on itself
// makes the outline touch itself.
Corner Classify(Vec2 a, Vec2 b, Vec2 c) {
  const double ac = Distance(a, c);
  // Neighbours in the same place mean the outline goes out to b and straight back. The test also
  // keeps the division below away from zero.
  if (ac < kMinVertexSpacing) return Corner::Spike;
  // Twice the area over the base is b's height above the line a-c. For (0,0), (1,0.00005), (2,0)
  // that is 0.0001 / 2 = 0.00005, under the tolerance, so the dot product decides.
  if (std::abs(Cross(a, b, c)) / ac > kCollinearTolerance) return Corner::Keep;
  const double dot = (double(b.x) - a.x) * (double(c.x) - b.x) + (double(b.y) - a.y) * (double(c.y) - b.y);
  return dot > 0 ? Corner::Straight : Corner::Spike;
}

bool AllFinite(std::span<const Vec2> points) {
  return std::all_of(points.begin(), points.end(), [](Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

// Removes near-duplicate neighbours and straight corners until none is left.
std::string Clean(std::vector<Vec2>& points) {
  // Each removal gives the corners beside it new neighbours, so both passes repeat until neither
  // finds anything.
  for (bool changed = true; changed;) {
    changed = false;
    for (std::size_t i = 0; points.size() > 1 && i < points.size();) {
      const std::size_t next = (i + 1) % points.size();
      // After an erase i stays put, so the kept corner is compared with its next neighbour too.
      if (Distance(points[i], points[next]) < kMinVertexSpacing) {
        points.erase(points.begin() + static_cast<std::ptrdiff_t>(next));
        changed = true;
      } else {
        ++i;
      }
    }
    // Too few corners is not an error here; the callers test the size themselves.
    if (points.size() < 3) return {};
    for (std::size_t i = 0; i < points.size(); ++i) {
      const std::size_t n = points.size();
      const Corner corner = Classify(points[(i + n - 1) % n], points[i], points[(i + 1) % n]);
      if (corner == Corner::Spike) return "outline turns back on itself";
      if (corner == Corner::Straight) {
        points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        break;
      }
    }
  }
  return {};
}

std::string CheckSimple(const std::vector<Vec2>& points) {
  const std::size_t n = points.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Adjacent edges share a corner and would be at distance 0, so the comparison starts two edges
    // on.
    for (std::size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
      if (SegmentDistance(points[i], points[(i + 1) % n], points[j], points[(j + 1) % n]) < kMinVertexSpacing)
        return "outline crosses or touches itself (edges " + std::to_string(i) + " and " + std::to_string(j) + ")";
    }
  }
  return {};
}

bool InsideOrOnTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Expects a counter-clockwise triangle. The border counts as inside, so an ear whose diagonal
  // would pass through another corner is refused.
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

double Angle(Vec2 o, Vec2 a, Vec2 b) {
  const double dot = (double(a.x) - o.x) * (double(b.x) - o.x) + (double(a.y) - o.y) * (double(b.y) - o.y);
  // Gives 0 to pi without normalizing the vectors, whichever way the corner turns.
  return std::atan2(std::abs(Cross(o, a, b)), dot);
}

// Ear clipping on a simple counter-clockwise polygon. Of the ears available, the fattest is cut
// first so that slivers stay rare.
std::optional<std::vector<std::vector<int>>> Triangulate(const std::vector<Vec2>& pts) {
  // The corners not yet cut off, as indices into pts. Each round removes one, so the loop ends.
  std::vector<int> ring(pts.size());
  for (std::size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<int>(i);
  std::vector<std::vector<int>> triangles;
  while (ring.size() > 3) {
    const std::size_t n = ring.size();
    std::optional<std::size_t> best;
    double bestAngle = -1;
    for (std::size_t i = 0; i < n; ++i) {
      const int ia = ring[(i + n - 1) % n], ib = ring[i], ic = ring[(i + 1) % n];
      const Vec2 a = pts[ia], b = pts[ib], c = pts[ic];
      // In a counter-clockwise ring a reflex or flat corner cannot be an ear.
      if (Cross(a, b, c) <= 0) continue;
      bool empty = true;
      for (int k : ring) {
        if (k == ia || k == ib || k == ic) continue;
        if (InsideOrOnTriangle(pts[k], a, b, c)) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      // An ear is rated by its smallest angle: a right triangle with equal legs scores pi/4, a
      // sliver nearly 0.
      const double quality = std::min({Angle(a, b, c), Angle(b, c, a), Angle(c, a, b)});
      if (quality > bestAngle) {
        bestAngle = quality;
        best = i;
      }
    }
    if (!best) {
      // Clipping can leave a corner straight between its new neighbours; dropping it loses no area.
      bool dropped = false;
      for (std::size_t i = 0; i < n && !dropped; ++i) {
        if (Classify(pts[ring[(i + n - 1) % n]], pts[ring[i]], pts[ring[(i + 1) % n]]) == Corner::Straight) {
          ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
          dropped = true;
        }
      }
      // With neither an ear nor a straight corner to remove, the ring would never shrink.
      if (!dropped) return std::nullopt;
      continue;
    }
    const std::size_t i = *best;
    triangles.push_back({ring[(i + n - 1) % n], ring[i], ring[(i + 1) % n]});
    ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
  }
  triangles.push_back(ring);
  return triangles;
}

bool ConvexEnough(Vec2 prev, Vec2 v, Vec2 next) {
  const double span = Distance(prev, next);
  // Allows a dent of up to the tolerance at v, so that nearly straight joints can still merge.
  // NormalizeConvexPiece removes such corners afterwards.
  return span > 0 && Cross(prev, v, next) / span >= -kCollinearTolerance;
}

// Joins two pieces across their shared diagonal when the result stays convex and small enough.
std::optional<std::vector<int>> TryMerge(const std::vector<int>& p, const std::vector<int>& q,
                                         const std::vector<Vec2>& pts) {
  // The diagonal's two corners belong to both pieces but count once: two triangles give 3 + 3 - 2
  // = 4 corners.
  if (p.size() + q.size() - 2 > kMaxPieceVertices) return std::nullopt;
  const std::size_t np = p.size(), nq = q.size();
  for (std::size_t i = 0; i < np; ++i) {
    const int a = p[i], b = p[(i + 1) % np];
    for (std::size_t j = 0; j < nq; ++j) {
      // Both pieces run counter-clockwise, so the shared edge goes from a to b in p and from b to
      // a in q.
      if (q[j] != b || q[(j + 1) % nq] != a) continue;
      const Vec2 beforeA = pts[p[(i + np - 1) % np]], afterA = pts[q[(j + 2) % nq]];
      const Vec2 beforeB = pts[q[(j + nq - 1) % nq]], afterB = pts[p[(i + 2) % np]];
      // Only the corners at a and b get a new angle from the merge; the others stay as they were.
      if (!ConvexEnough(beforeA, pts[a], afterA) || !ConvexEnough(beforeB, pts[b], afterB)) return std::nullopt;
      std::vector<int> merged;
      // With p = {0,1,2} and q = {0,2,3}, a is 2 and b is 0: p contributes 0, 1, 2 and q adds 3.
      for (std::size_t k = 0; k < np; ++k) merged.push_back(p[(i + 1 + k) % np]);  // b ... a
      for (std::size_t k = 2; k < nq; ++k) merged.push_back(q[(j + k) % nq]);       // after a ... before b
      return merged;
    }
  }
  return std::nullopt;
}

// Hertel–Mehlhorn: drop every diagonal whose removal keeps both sides convex. A piece that could not
// join a neighbour cannot join the neighbour's later, larger union either, so one pass suffices.
std::vector<std::vector<int>> MergePieces(std::vector<std::vector<int>> pieces, const std::vector<Vec2>& pts) {
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    for (bool merged = true; merged;) {
      merged = false;
      for (std::size_t q = p + 1; q < pieces.size(); ++q) {
        if (auto joined = TryMerge(pieces[p], pieces[q], pts)) {
          pieces[p] = std::move(*joined);
          pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(q));
          // The union has edges that the old piece lacked, so the search starts again behind p.
          merged = true;
          break;
        }
      }
    }
  }
  return pieces;
}

}  // namespace

float SignedDoubleArea(std::span<const Vec2> polygon) {
  double sum = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    // Each edge adds its cross product with the origin; a counter-clockwise unit square sums to 2.
    sum += double(a.x) * b.y - double(b.x) * a.y;
  }
  return static_cast<float>(sum);
}

std::string NormalizeConvexPiece(std::vector<Vec2>& piece) {
  if (!AllFinite(piece)) return "piece has a coordinate that is not a finite number";
  if (std::string error = Clean(piece); !error.empty()) return error;
  if (piece.size() < 3) return "piece has fewer than 3 distinct corners";
  const float area2 = SignedDoubleArea(piece);
  // Both sides are doubled areas, so the limit is the area of a square with sides of 0.005.
  if (std::abs(area2) < 2 * kMinVertexSpacing * kMinVertexSpacing) return "piece has no area";
  // The winding must be settled before the convexity test, which takes a positive cross product as
  // a left turn.
  if (area2 < 0) std::reverse(piece.begin(), piece.end());
  const std::size_t n = piece.size();
  for (std::size_t i = 0; i < n; ++i)
    if (Cross(piece[(i + n - 1) % n], piece[i], piece[(i + 1) % n]) <= 0) return "piece is not convex";
  if (n > kMaxPieceVertices) return "piece has more than 8 corners";
  // Clean compares neighbours only; in a thin piece, corners on opposite sides can still be too
  // close.
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j)
      if (Distance(piece[i], piece[j]) < kMinVertexSpacing) return "piece has corners closer than 5 mm";
  return {};
}

namespace {

// Cleans the outline into pts, counter-clockwise; returns why it is not a usable outline, if so.
std::string PrepareOutline(std::span<const Vec2> outline, std::vector<Vec2>& pts) {
  if (outline.size() < 3) return "outline has fewer than 3 corners";
  if (!AllFinite(outline)) return "outline has a coordinate that is not a finite number";
  pts.assign(outline.begin(), outline.end());
  if (std::string error = Clean(pts); !error.empty()) return error;
  if (pts.size() < 3) return "outline has fewer than 3 distinct corners";
  // Needs the cleaned corners: an edge shorter than the spacing would bring the edges on either
  // side of it within the limit and look like a self-touch.
  if (std::string error = CheckSimple(pts); !error.empty()) return error;
  const float area2 = SignedDoubleArea(pts);
  if (std::abs(area2) < 2 * kMinVertexSpacing * kMinVertexSpacing) return "outline has no area";
  if (area2 < 0) std::reverse(pts.begin(), pts.end());
  return {};
}

}  // namespace

std::string CheckOutline(std::span<const Vec2> outline) {
  std::vector<Vec2> pts;
  return PrepareOutline(outline, pts);
}

ConvexPieces DecomposeOutline(std::span<const Vec2> outline) {
  ConvexPieces result;
  std::vector<Vec2> pts;
  if (std::string error = PrepareOutline(outline, pts); !error.empty()) {
    result.error = std::move(error);
    return result;
  }

  auto triangles = Triangulate(pts);
  if (!triangles) {
    result.error = "outline could not be split into convex pieces";
    return result;
  }
  for (const auto& indices : MergePieces(std::move(*triangles), pts)) {
    std::vector<Vec2> piece;
    for (int i : indices) piece.push_back(pts[static_cast<std::size_t>(i)]);
    if (std::string error = NormalizeConvexPiece(piece); !error.empty()) {
      // One bad piece discards those already finished, so an error never comes with half a result.
      result.pieces.clear();
      result.error = "outline is too thin to split: " + error;
      return result;
    }
    result.pieces.push_back(std::move(piece));
  }
  return result;
}

}  // namespace engine
