#pragma once
// Small procedural pictures for the popup windows: a few filled shapes in a square from (-1, -1)
// to (1, 1), y up, painted in order into an anti-aliased picture. The windows have no picture
// files; hearts, coins and power-up icons are drawn this way once and kept as textures.
#include <variant>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/rgba_image.h"

namespace boltbox::icon_art {

struct Circle {
  engine::Vec2 center;
  float radius = 1;
};
struct Box {
  engine::Vec2 center;
  engine::Vec2 half{1, 1};
  float cornerRadius = 0;
  float degrees = 0;  // counter-clockwise
};
struct Capsule {  // a thick line with round ends
  engine::Vec2 a, b;
  float radius = 0.1f;
};
struct Ring {
  engine::Vec2 center;
  float radius = 1;
  float halfWidth = 0.1f;
};
struct Polygon {
  std::vector<engine::Vec2> points;  // a simple outline, either winding
};

using Shape = std::variant<Circle, Box, Capsule, Ring, Polygon>;

struct Layer {
  Shape shape;
  engine::Color color;
  float grow = 0;  // widens the shape by this much: the same shape drawn grown first is its outline
};

// The layers painted back to front on a transparent square of `pixels` a side.
engine::RgbaImage Paint(const std::vector<Layer>& layers, int pixels);

}  // namespace boltbox::icon_art
