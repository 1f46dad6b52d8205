#include "platform/render/polygon_triangulation.h"

namespace engine {

namespace {

float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool InsideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

bool IsConvex(std::span<const Vec2> points, float orientation) {
  const std::size_t n = points.size();
  for (std::size_t i = 0; i < n; ++i)
    if (Cross(points[i], points[(i + 1) % n], points[(i + 2) % n]) * orientation < 0) return false;
  return true;
}

void Fan(std::size_t n, std::vector<int>& out) {
  for (std::size_t i = 1; i + 1 < n; ++i) out.insert(out.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
}

// A convex outline as a strip that sweeps down from its topmost point, always taking the higher
// of the two next points: every triangle is a band between two neighbouring heights, so a
// scanline rasteriser crosses each row about twice instead of once per slice of a fan.
void Sweep(std::span<const Vec2> points, std::vector<int>& out) {
  const int n = static_cast<int>(points.size());
  int top = 0;
  for (int i = 1; i < n; ++i)
    if (points[i].y < points[top].y) top = i;
  int left = (top + n - 1) % n, right = (top + 1) % n;
  out.insert(out.end(), {top, right, left});
  for (int made = 1; made < n - 2; ++made) {
    const int nextRight = (right + 1) % n, nextLeft = (left + n - 1) % n;
    if (points[nextRight].y <= points[nextLeft].y) {
      out.insert(out.end(), {right, nextRight, left});
      right = nextRight;
    } else {
      out.insert(out.end(), {left, right, nextLeft});
      left = nextLeft;
    }
  }
}

}  // namespace

float SignedArea2(std::span<const Vec2> points) {
  float sum = 0;
  for (std::size_t i = 0, n = points.size(); i < n; ++i) {
    const Vec2 a = points[i], b = points[(i + 1) % n];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum;
}

void TriangulatePolygon(std::span<const Vec2> points, std::vector<int>& out) {
  const std::size_t n = points.size();
  if (n < 3) return;
  const float orientation = SignedArea2(points) >= 0 ? 1.0f : -1.0f;
  if (IsConvex(points, orientation)) {
    Sweep(points, out);
    return;
  }
  // Work counter-clockwise so that an ear is a left turn.
  std::vector<int> ring(n);
  for (std::size_t i = 0; i < n; ++i) ring[i] = static_cast<int>(orientation > 0 ? i : n - 1 - i);
  const std::size_t start = out.size();
  std::size_t guard = 0;
  for (std::size_t i = 0; ring.size() > 3 && guard < 2 * n * n; ++guard) {
    const std::size_t m = ring.size();
    const int ia = ring[(i + m - 1) % m], ib = ring[i % m], ic = ring[(i + 1) % m];
    const Vec2 a = points[ia], b = points[ib], c = points[ic];
    bool ear = Cross(a, b, c) > 0;
    for (std::size_t k = 0; ear && k < m; ++k) {
      const int j = ring[k];
      if (j != ia && j != ib && j != ic && InsideTriangle(points[j], a, b, c)) ear = false;
    }
    if (ear) {
      out.insert(out.end(), {ia, ib, ic});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % m));
    } else {
      ++i;
    }
  }
  if (ring.size() == 3) {
    out.insert(out.end(), {ring[0], ring[1], ring[2]});
    return;
  }
  out.resize(start);
  Fan(n, out);
}

}  // namespace engine
