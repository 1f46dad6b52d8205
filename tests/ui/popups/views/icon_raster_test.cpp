/*
 * Paints single shapes and a pair of stacked layers into small images and compares the pixels with
 * geometry worked out separately here. Each shape case pairs a layer with two predicates, one for
 * points surely inside and one for points surely outside. The pixels between the two form a band
 * along the edge where a partial alpha is allowed and must turn up at least once.
 */
#include "ui/popups/views/icon_raster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace boltboxtest {
namespace {

using boltbox::icon_art::Box;
using boltbox::icon_art::Circle;
using boltbox::icon_art::Layer;
using boltbox::icon_art::Paint;
using boltbox::icon_art::Polygon;
using engine::Vec2;

constexpr int kPixels = 96;
// The square spans -1 to 1, so 96 pixels share 2 units and one pixel is about 0.0208 units wide.
constexpr float kPixel = 2.0f / kPixels;  // in shape units
constexpr engine::Color kRed{1, 0, 0, 1};

// Where a pixel's centre lies in the painting's square, y up.
Vec2 CentreOf(int x, int y) { return {(x + 0.5f) * kPixel - 1, 1 - (y + 0.5f) * kPixel}; }

// Whether a point lies more than `margin` inside or outside the shape, by plain geometry.
struct Region {
  // A point within the margin of the edge satisfies neither predicate, which leaves room for soft
  // edges.
  std::function<bool(Vec2, float)> inside, outside;
};

TEST(PopupViewsIconArt, ShapesFillWhatTheyCoverAndNothingElseWithSoftEdges) {
  const Vec2 a{-0.7f, -0.6f}, b{0.8f, -0.5f}, c{0.1f, 0.9f};
  // The cross product divided by the edge's length is a signed distance. The corners a, b, c run
  // counter-clockwise, so a point inside the triangle is left of the three edges.
  auto edge = [](Vec2 p, Vec2 from, Vec2 to) {  // > 0 left of the edge, in units
    const Vec2 d = to - from;
    return (d.x * (p.y - from.y) - d.y * (p.x - from.x)) / d.Length();
  };
  struct Case {
    const char* name;
    Layer layer;
    Region region;
  };
  const Case cases[] = {
      {"circle in the upper half", {Circle{{0, 0.5f}, 0.4f}, kRed},
       {[](Vec2 p, float m) { return (p - Vec2{0, 0.5f}).Length() < 0.4f - m; },
        [](Vec2 p, float m) { return (p - Vec2{0, 0.5f}).Length() > 0.4f + m; }}},
      {"grown circle", {Circle{{-0.2f, 0}, 0.5f}, kRed, 0.2f},
       {[](Vec2 p, float m) { return (p - Vec2{-0.2f, 0}).Length() < 0.7f - m; },
        [](Vec2 p, float m) { return (p - Vec2{-0.2f, 0}).Length() > 0.7f + m; }}},
      {"turned box", {Box{{0.1f, -0.2f}, {0.6f, 0.25f}, 0, 30}, kRed},
       {[](Vec2 p, float m) {
          // Turning the point back by 30 degrees about the box's centre lets the turned box be
          // tested as an upright one.
          const Vec2 l = engine::Rotate(p - Vec2{0.1f, -0.2f}, -30);
          return std::abs(l.x) < 0.6f - m && std::abs(l.y) < 0.25f - m;
        },
        [](Vec2 p, float m) {
          const Vec2 l = engine::Rotate(p - Vec2{0.1f, -0.2f}, -30);
          return std::abs(l.x) > 0.6f + m || std::abs(l.y) > 0.25f + m;
        }}},
      {"triangle", {Polygon{{a, b, c}}, kRed},
       {[&](Vec2 p, float m) { return edge(p, a, b) > m && edge(p, b, c) > m && edge(p, c, a) > m; },
        [&](Vec2 p, float m) { return edge(p, a, b) < -m || edge(p, b, c) < -m || edge(p, c, a) < -m; }}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    // The grown circle's layer carries a third value of 0.2, which widens its radius from 0.5 to
    // the 0.7 its predicates use.
    const engine::RgbaImage image = Paint({t.layer}, kPixels);
    int soft = 0;
    for (int y = 0; y < kPixels; ++y) {
      for (int x = 0; x < kPixels; ++x) {
        const Vec2 p = CentreOf(x, y);
        const engine::Rgba8 pixel = image.At(x, y);
        // A failed ASSERT leaves the whole test, so one wrong pixel is reported instead of up to
        // 9216.
        if (t.region.inside(p, kPixel))
          ASSERT_EQ(pixel, engine::ToRgba8(kRed)) << x << "," << y;
        else if (t.region.outside(p, kPixel))
          ASSERT_EQ(pixel.a, 0) << x << "," << y;
        else if (pixel.a > 0 && pixel.a < 255)
          ++soft;
      }
    }
    EXPECT_GT(soft, 0) << "the edge is anti-aliased";
  }
}

TEST(PopupViewsIconArt, LaterLayersBlendOverEarlierOnesByTheirAlpha) {
  // Both circles cover the centre. Half-transparent blue over opaque red leaves half of each,
  // 127.5 of 255, hence the tolerance of 1; the alpha stays full because the lower layer was
  // opaque.
  const engine::RgbaImage image =
      Paint({{Circle{{0, 0}, 0.5f}, kRed}, {Circle{{0, 0}, 0.5f}, {0, 0, 1, 0.5f}}}, kPixels);
  const engine::Rgba8 centre = image.At(kPixels / 2, kPixels / 2);
  EXPECT_NEAR(centre.r, 128, 1);
  EXPECT_EQ(centre.g, 0);
  EXPECT_NEAR(centre.b, 128, 1);
  EXPECT_EQ(centre.a, 255);
}

}  // namespace
}  // namespace boltboxtest
