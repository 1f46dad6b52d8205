#pragma once
// Draws a filled, anti-aliased shape given in the object's local units: the procedural art of the
// board (plates, screw heads, boxes, ropes) is built from these.
#include "platform/engine/math.h"
#include "platform/render/renderer.h"

#include <variant>
#include <vector>

namespace engine {

struct CircleShape {
  float radius = 0.5f;
};
struct RoundedRectShape {
  Vec2 size{1, 1};  // centred on the object
  float cornerRadius = 0;
};
struct PolygonShape {
  std::vector<Vec2> points;  // a simple outline, convex or not
};
struct PolylineShape {
  std::vector<Vec2> points;
  float width = 0.05f;
  bool closed = false;
};

using Shape = std::variant<CircleShape, RoundedRectShape, PolygonShape, PolylineShape>;

class LookHash;

// Fills (or strokes) the shape at the painter's current transform.
void DrawShape(Painter& painter, const Shape& shape, Color color);
// Adds everything about the shape that shows to a look's fingerprint.
void HashShape(LookHash& hash, const Shape& shape);

class ShapeRenderer : public Renderer {
 public:
  const Shape& shape() const { return shape_; }
  void setShape(Shape shape) { shape_ = std::move(shape); }

  void Draw(Painter& painter) override;

 private:
  Shape shape_ = CircleShape{};
};

}  // namespace engine
