/*
 * Maps shapes through the current transform to screen pixels and hands the backend triangles.
 * Circles and rounded rectangles become outlines for FillPolygon; polygons, lines and textured
 * polygons all end in FillScreenPolygon, which adds the soft edge, while DrawTexture sends a plain
 * quad. The scratch vectors are reused between calls, and each stage fills its own (outline_,
 * screen_, clean_) because it is still reading the one before. Curves are divided by their size on
 * screen, so the transform must be set before the shape is drawn.
 */
#include "platform/render/painter.h"

#include "platform/render/piece_cache.h"
#include "platform/render/polygon_triangulation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kMaxMiter = 4.0f;     // spikes at sharp corners are cut to this many half-feathers
constexpr float kMaxSagitta = 0.2f;   // pixels a curve's chord may fall short of the arc

// A zero vector stays zero instead of dividing by zero; StrokeLine relies on this to skip lines
// without length.
Vec2 Normalized(Vec2 v) {
  const float len = v.Length();
  return len > 0 ? v / len : Vec2{};
}

// Drops repeated points (and a closing repeat) that would give an edge no direction.
void RemoveDuplicates(std::vector<Vec2>& points) {
  auto same = [](Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f; };
  points.erase(std::unique(points.begin(), points.end(), same), points.end());
  while (points.size() > 1 && same(points.front(), points.back())) points.pop_back();
}

// A chord spanning angle s falls r * (1 - cos(s / 2)) short of its arc; solving that for
// kMaxSagitta gives the step. At radius 100 the step is about 0.127, so a full turn takes 50
// segments. Tiny radii are raised to 0.4 pixels to keep the acos argument in range.
int SegmentsFor(float screenRadius, float turn) {
  const float r = std::max(screenRadius, kMaxSagitta * 2);
  const float step = 2 * std::acos(std::clamp(1 - kMaxSagitta / r, -1.0f, 1.0f));
  const int n = static_cast<int>(std::ceil(turn / std::max(step, 1e-3f)));
  return std::clamp(n, 2, 512);
}

}  // namespace

void Painter::CircleOutline(Vec2 center, float radius, float screenRadius, std::vector<Vec2>& out) {
  const int n = std::max(SegmentsFor(screenRadius, 2 * std::numbers::pi_v<float>), 12);
  for (int i = 0; i < n; ++i) {
    const float t = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
    out.push_back({center.x + radius * std::cos(t), center.y + radius * std::sin(t)});
  }
}

void Painter::RoundedRectOutline(Vec2 min, Vec2 max, float radius, float screenRadius, std::vector<Vec2>& out) {
  radius = std::clamp(radius, 0.0f, std::min(max.x - min.x, max.y - min.y) / 2);
  if (radius <= 0) {
    out.insert(out.end(), {min, {max.x, min.y}, max, {min.x, max.y}});
    return;
  }
  const int n = SegmentsFor(screenRadius, std::numbers::pi_v<float> / 2);
  const Vec2 centers[4] = {{max.x - radius, min.y + radius},
                           {max.x - radius, max.y - radius},
                           {min.x + radius, max.y - radius},
                           {min.x + radius, min.y + radius}};
  for (int corner = 0; corner < 4; ++corner) {
    // Corners run from the lower right at -90 degrees, a quarter turn each. Both ends of every arc
    // are written, n + 1 points, and the straight sides arise between one arc's end and the next
    // one's start. When the radius is half a side those two points coincide, and RemoveDuplicates
    // merges them later.
    const float start = (static_cast<float>(corner) - 1) * std::numbers::pi_v<float> / 2;
    for (int i = 0; i <= n; ++i) {
      const float t = start + std::numbers::pi_v<float> / 2 * static_cast<float>(i) / static_cast<float>(n);
      out.push_back({centers[corner].x + radius * std::cos(t), centers[corner].y + radius * std::sin(t)});
    }
  }
}

void Painter::FillPolygon(std::span<const Vec2> points, Color color) {
  // The input may be outline_, so the mapped points need a vector of their own.
  screen_.clear();
  for (Vec2 p : points) screen_.push_back(transform_.Apply(p));
  FillScreenPolygon(screen_, color, nullptr, nullptr);
}

void Painter::FillCircle(Vec2 center, float radius, Color color) {
  if (radius <= 0) return;
  outline_.clear();
  CircleOutline(center, radius, radius * transform_.MaxScale(), outline_);
  FillPolygon(outline_, color);
}

void Painter::FillRoundedRect(Vec2 min, Vec2 max, float radius, Color color) {
  if (max.x <= min.x || max.y <= min.y) return;
  outline_.clear();
  RoundedRectOutline(min, max, radius, radius * transform_.MaxScale(), outline_);
  FillPolygon(outline_, color);
}

void Painter::StrokeLine(Vec2 a, Vec2 b, float width, Color color) {
  const Vec2 sa = transform_.Apply(a), sb = transform_.Apply(b);
  const Vec2 dir = Normalized(sb - sa);
  if (dir == Vec2{}) return;
  float screenWidth = width * transform_.MaxScale();
  if (screenWidth < 1) {
    color.a *= std::max(screenWidth, 0.0f);
    screenWidth = 1;
  }
  // Half the feather falls inside the quad and half outside, so the line covers its width.
  const Vec2 n = Vec2{-dir.y, dir.x} * (screenWidth / 2);
  const Vec2 quad[4] = {sa + n, sb + n, sb - n, sa - n};
  FillScreenPolygon(quad, color, nullptr, nullptr);
}

void Painter::StrokePolyline(std::span<const Vec2> points, float width, Color color, bool closed) {
  const std::size_t n = points.size();
  if (n < 2) return;
  const std::size_t segments = closed ? n : n - 1;
  for (std::size_t i = 0; i < segments; ++i) StrokeLine(points[i], points[(i + 1) % n], width, color);
  // Round joints hide the notches between segments of thick lines.
  if (width * transform_.MaxScale() < 3) return;
  // An open line gets joints at its inner points only, so its ends stay flat: four points give
  // three segments and joints at 1 and 2. Closed, they give four of each.
  for (std::size_t i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i) FillCircle(points[i], width / 2, color);
}

void Painter::DrawTexture(const Texture& texture, Vec2 min, Vec2 max, Color tint, Vec2 uvMin, Vec2 uvMax) {
  if (max.x <= min.x || max.y <= min.y) return;
  // Local y runs up and texture rows run down: the top edge (max.y) shows the first row.
  const Vec2 corners[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
  const Vec2 uvs[4] = {{uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}, {uvMin.x, uvMin.y}};
  vertices_.clear();
  for (int i = 0; i < 4; ++i) vertices_.push_back({transform_.Apply(corners[i]), tint, uvs[i]});
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  backend_.DrawGeometry(vertices_, kQuad, &texture);
}

void Painter::FillTexturedPolygon(std::span<const Vec2> points, const Texture& texture, const Affine2D& pointToUv,
                                  Color tint) {
  screen_.clear();
  for (Vec2 p : points) screen_.push_back(transform_.Apply(p));
  // FillScreenPolygon moves vertices by the feather in screen pixels, so texture coordinates must
  // be found from pixels: back to the painter's space first, then through pointToUv.
  const Affine2D screenToUv = pointToUv * transform_.Inverse();
  FillScreenPolygon(screen_, tint, &texture, &screenToUv);
}

void Painter::FillScreenPolygon(std::span<const Vec2> input, Color color, const Texture* texture,
                                const Affine2D* screenToUv) {
  std::vector<Vec2>& points = clean_;
  points.assign(input.begin(), input.end());
  RemoveDuplicates(points);
  const std::size_t n = points.size();
  if (n < 3 || color.a <= 0) return;
  const float area2 = SignedArea2(points);
  if (std::abs(area2) < 1e-6f) return;
  // The sign of the area gives the winding, which turns each edge's normal away from the inside
  // whichever way the points run.
  const float outward = area2 > 0 ? 1.0f : -1.0f;

  vertices_.clear();
  indices_.clear();
  Color clear = color;
  clear.a = 0;
  auto uvOf = [&](Vec2 p) { return screenToUv ? screenToUv->Apply(p) : Vec2{}; };
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 prev = points[(i + n - 1) % n], here = points[i], next = points[(i + 1) % n];
    const Vec2 e0 = Normalized(here - prev), e1 = Normalized(next - here);
    const Vec2 n0{e0.y * outward, -e0.x * outward}, n1{e1.y * outward, -e1.x * outward};
    Vec2 miter = Normalized(n0 + n1);
    const float cosHalf = Vec2::Dot(miter, n0);
    // Dividing by cosHalf lengthens the miter so that both neighbouring edges move by exactly half
    // a feather: at a right angle cosHalf is 0.707 and the miter 1.414. Past the limit it is cut
    // to kMaxMiter. If the edges double back, the normals cancel and the corner is not moved.
    miter = cosHalf > 1 / kMaxMiter ? miter / cosHalf : miter * kMaxMiter;
    const Vec2 offset = miter * (feather_ / 2);
    // Point i owns vertex 2 * i (inset, opaque) and 2 * i + 1 (outset, transparent). The index
    // code below depends on this pairing.
    vertices_.push_back({here - offset, color, uvOf(here - offset)});
    vertices_.push_back({here + offset, clear, uvOf(here + offset)});
  }
  triangles_.clear();
  // Triangulated from the points before insetting; the indices carry over because each point has
  // one inset vertex.
  TriangulatePolygon(points, triangles_);
  for (int t : triangles_) indices_.push_back(2 * t);
  for (std::size_t i = 0; i < n; ++i) {
    const int in0 = static_cast<int>(2 * i), out0 = in0 + 1;
    const int in1 = static_cast<int>(2 * ((i + 1) % n)), out1 = in1 + 1;
    // Two triangles per edge make the fading ring. The modulo joins the last edge to the first:
    // with four points, vertices 6 and 7 connect to 0 and 1.
    indices_.insert(indices_.end(), {in0, in1, out1, in0, out1, out0});
  }
  backend_.DrawGeometry(vertices_, indices_, texture);
}

void Painter::DrawPiece(std::uint64_t look, const std::function<void(Painter&)>& draw) {
  // Kept because draw may change the transform; the caller gets its own back. Clips are not
  // restored, so draw must pop what it pushes.
  const Affine2D placed = transform_;
  if (pieces_)
    pieces_->Draw(*this, look, draw);
  else
    draw(*this);
  transform_ = placed;
}

void Painter::PushClip(ScreenRect rect) {
  if (!clips_.empty()) {
    const ScreenRect& outer = clips_.back();
    const int x0 = std::max(rect.x, outer.x), y0 = std::max(rect.y, outer.y);
    const int x1 = std::min(rect.x + rect.width, outer.x + outer.width);
    const int y1 = std::min(rect.y + rect.height, outer.y + outer.height);
    // An outer clip of 0,0 100x100 and a new one of 80,80 50x50 leave 80,80 20x20. Rectangles that
    // do not meet give a size of 0, not a negative one.
    rect = {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
  }
  clips_.push_back(rect);
  backend_.SetClip(rect);
}

void Painter::PopClip() {
  if (clips_.empty()) return;
  clips_.pop_back();
  // Brings back the enclosing clip, or lifts clipping when the last one is gone.
  backend_.SetClip(currentClip());
}

std::optional<ScreenRect> Painter::currentClip() const {
  if (clips_.empty()) return std::nullopt;
  return clips_.back();
}

}  // namespace engine
