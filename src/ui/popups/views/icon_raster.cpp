/*
 * Turns a list of layers into pixels by treating each shape as a signed distance, negative inside
 * and positive outside. Paint hands the layers one by one to a ShapePainter, which clips its work
 * to the box from BoundsOf and then asks DistanceTo how far block centres lie from the edge. What
 * is covered is blended by Over onto what earlier layers left, so list order is stacking order.
 * Shapes are measured in the square from -1 to 1, and unit_ is one pixel's side in that measure.
 */
#include "ui/popups/views/icon_raster.h"

#include <algorithm>
#include <cmath>

namespace boltbox::icon_art {
namespace {

using engine::Vec2;

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a, ap = p - a;
  const float lengthSquared = Vec2::Dot(ab, ab);
  // A segment whose ends coincide would divide by zero, so t stays 0 and the distance is taken to
  // that single point.
  const float t = lengthSquared > 0 ? std::clamp(Vec2::Dot(ap, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
  return (ap - ab * t).Length();
}

struct Bounds {
  Vec2 min, max;
};

struct BoundsOf {
  Bounds operator()(const Circle& c) const {
    return {c.center - Vec2{c.radius, c.radius}, c.center + Vec2{c.radius, c.radius}};
  }
  Bounds operator()(const Box& b) const {
    // The half diagonal covers the box at any rotation, so the angle is not needed here: a half
    // size of {0.3, 0.4} reaches 0.5.
    const float reach = b.half.Length() + b.cornerRadius;
    return {b.center - Vec2{reach, reach}, b.center + Vec2{reach, reach}};
  }
  Bounds operator()(const Capsule& c) const {
    return {Vec2{std::min(c.a.x, c.b.x), std::min(c.a.y, c.b.y)} - Vec2{c.radius, c.radius},
            Vec2{std::max(c.a.x, c.b.x), std::max(c.a.y, c.b.y)} + Vec2{c.radius, c.radius}};
  }
  Bounds operator()(const Ring& r) const {
    const float reach = r.radius + r.halfWidth;
    return {r.center - Vec2{reach, reach}, r.center + Vec2{reach, reach}};
  }
  Bounds operator()(const Polygon& polygon) const {
    // Starts inside out so that the first point sets both corners.
    Bounds bounds{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (Vec2 p : polygon.points) {
      bounds.min = {std::min(bounds.min.x, p.x), std::min(bounds.min.y, p.y)};
      bounds.max = {std::max(bounds.max.x, p.x), std::max(bounds.max.y, p.y)};
    }
    return bounds;
  }
};

struct DistanceTo {
  Vec2 p;
  float operator()(const Circle& c) const { return (p - c.center).Length() - c.radius; }
  float operator()(const Box& b) const {
    // Turning the point back by the box's angle lets the rest treat the box as upright, and the
    // absolute values fold its four quarters into one.
    const Vec2 local = engine::Rotate(p - b.center, -b.degrees);
    const Vec2 inner = b.half - Vec2{b.cornerRadius, b.cornerRadius};
    const Vec2 q{std::abs(local.x) - inner.x, std::abs(local.y) - inner.y};
    const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    // Only one of the first two terms is nonzero: the length outside the inner box, or the
    // negative depth within it. With half {0.5, 0.5}, no rounding and a local point (0.2, 0.1), q
    // is (-0.3, -0.4) and the distance is -0.3.
    return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - b.cornerRadius;
  }
  float operator()(const Capsule& c) const { return SegmentDistance(p, c.a, c.b) - c.radius; }
  float operator()(const Ring& r) const { return std::abs((p - r.center).Length() - r.radius) - r.halfWidth; }
  float operator()(const Polygon& polygon) const {
    const auto& points = polygon.points;
    if (points.size() < 3) return 1e9f;
    float nearest = 1e9f;
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const Vec2 a = points[j], b = points[i];
      nearest = std::min(nearest, SegmentDistance(p, a, b));
      // Each edge crossed by a ray towards +x flips the state, which is why either winding works.
      // The height test comes first because it drops level edges, whose b.y - a.y would be a zero
      // divisor.
      if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x)) inside = !inside;
    }
    return inside ? -nearest : nearest;
  }
};

// Straight-alpha "over".
engine::Rgba8 Over(engine::Rgba8 below, engine::Color above, float coverage) {
  const float sa = above.a * coverage;
  const float da = below.a / 255.0f;
  const float a = sa + da * (1 - sa);
  if (a <= 0) return {};
  auto channel = [&](float top, std::uint8_t bottom) {
    // Colours are stored without alpha multiplied in, so the weighted sum is divided by the
    // resulting alpha. Half coverage of an opaque red on an empty pixel thus stays full red at
    // alpha 0.5.
    const float mixed = (top * sa + bottom / 255.0f * da * (1 - sa)) / a;
    return static_cast<std::uint8_t>(std::lround(std::clamp(mixed, 0.0f, 1.0f) * 255));
  };
  return {channel(above.r, below.r), channel(above.g, below.g), channel(above.b, below.b),
          static_cast<std::uint8_t>(std::lround(a * 255))};
}

// Paints one layer. Every shape's distance grows at most as fast as the point moves, so a block
// whose centre lies further from the edge than the block's reach is wholly inside or outside:
// blocks are split in four until they are, and only pixels on the edge itself are measured.
template <class S>
class ShapePainter {
 public:
  ShapePainter(engine::RgbaImage& image, const S& shape, engine::Color color, float grow)
      : image_(image), shape_(shape), color_(color), solid_(engine::ToRgba8(color)), grow_(grow),
        unit_(2.0f / static_cast<float>(image.width())) {}

  void Paint() {
    constexpr int kBlock = 16;
    const Bounds bounds = BoundsOf{}(shape_);
    // One extra pixel leaves room for the soft edge, which reaches half a pixel beyond the shape.
    const float margin = grow_ + unit_;
    const int pixels = image_.width();
    x0_ = std::max(0, Column(bounds.min.x - margin));
    x1_ = std::min(pixels - 1, Column(bounds.max.x + margin));
    // Rows count downwards while y points up, so the largest y gives the first row.
    y0_ = std::max(0, Row(bounds.max.y + margin));
    y1_ = std::min(pixels - 1, Row(bounds.min.y - margin));
    for (int y = y0_; y <= y1_; y += kBlock)
      for (int x = x0_; x <= x1_; x += kBlock) Block(x, y, kBlock);
  }

 private:
  int Column(float x) const { return static_cast<int>(std::floor((x + 1) / unit_)); }
  int Row(float y) const { return static_cast<int>(std::floor((1 - y) / unit_)); }  // row 0 is the top
  float EdgeDistance(float px, float py) const { return DistanceTo{{px * unit_ - 1, 1 - py * unit_}}(shape_) - grow_; }

  void Block(int x, int y, int size) {
    if (x > x1_ || y > y1_) return;
    if (size == 1) {
      // A pixel centre exactly on the edge gets coverage 0.5, half a pixel inside gets 1 and half
      // a pixel outside gets 0.
      const float coverage = std::clamp(0.5f - EdgeDistance(x + 0.5f, y + 0.5f) / unit_, 0.0f, 1.0f);
      if (coverage > 0) image_.Set(x, y, Over(image_.At(x, y), color_, coverage));
      return;
    }
    const float half = static_cast<float>(size) / 2;
    const float d = EdgeDistance(x + half, y + half);
    // 1.4143 is just over the square root of two, giving the distance from centre to corner; the
    // added pixel keeps soft-edge pixels out of the shortcuts below. A block of 16 reaches about
    // 12.3 pixels.
    const float reach = (half * 1.4143f + 1) * unit_;
    if (d > reach) return;
    if (d < -reach) {
      for (int py = y; py < std::min(y + size, y1_ + 1); ++py)
        for (int px = x; px < std::min(x + size, x1_ + 1); ++px)
          image_.Set(px, py, color_.a >= 1 ? solid_ : Over(image_.At(px, py), color_, 1));
      return;
    }
    // The starting size must be a power of two, so that halving ends exactly at 1 with no pixels
    // skipped.
    const int quarter = size / 2;
    Block(x, y, quarter);
    Block(x + quarter, y, quarter);
    Block(x, y + quarter, quarter);
    Block(x + quarter, y + quarter, quarter);
  }

  engine::RgbaImage& image_;
  const S& shape_;
  engine::Color color_;
  engine::Rgba8 solid_;
  float grow_, unit_;
  int x0_ = 0, x1_ = 0, y0_ = 0, y1_ = 0;
};

}  // namespace

engine::RgbaImage Paint(const std::vector<Layer>& layers, int pixels) {
  engine::RgbaImage image(pixels, pixels);
  for (const Layer& layer : layers)
    std::visit([&](const auto& shape) { ShapePainter(image, shape, layer.color, layer.grow).Paint(); }, layer.shape);
  return image;
}

}  // namespace boltbox::icon_art
