/*
 * Draws a vector shape in an object's local space and fingerprints it. Draw places the painter,
 * hashes shape and colour, then hands the painter that hash with a callback that does the drawing
 * through DrawShape.
 */
#include "platform/render/shape_renderer.h"

#include "platform/render/look_hash.h"
#include "platform/render/painter.h"

namespace engine {

namespace {

struct ShapeDrawer {
  Painter& painter;
  Color color;
  void operator()(const CircleShape& s) const { painter.FillCircle({}, s.radius, color); }
  void operator()(const RoundedRectShape& s) const {
    // The object's origin is the centre: a size of 4 by 2 spans (-2, -1) to (2, 1).
    painter.FillRoundedRect(s.size * -0.5f, s.size * 0.5f, s.cornerRadius, color);
  }
  void operator()(const PolygonShape& s) const { painter.FillPolygon(s.points, color); }
  void operator()(const PolylineShape& s) const { painter.StrokePolyline(s.points, s.width, color, s.closed); }
};

}  // namespace

void DrawShape(Painter& painter, const Shape& shape, Color color) { std::visit(ShapeDrawer{painter, color}, shape); }

void HashShape(LookHash& hash, const Shape& shape) {
  // The kind goes in first, so a polygon and a polyline over the same points already differ here.
  hash.Add(std::uint64_t{shape.index()});
  std::visit(
      [&](const auto& s) {
        using S = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<S, CircleShape>) hash.Add(s.radius);
        if constexpr (std::is_same_v<S, RoundedRectShape>) hash.Add(s.size).Add(s.cornerRadius);
        if constexpr (std::is_same_v<S, PolygonShape>) hash.Add(std::span<const Vec2>(s.points));
        if constexpr (std::is_same_v<S, PolylineShape>)
          hash.Add(std::span<const Vec2>(s.points)).Add(s.width).Add(std::uint64_t{s.closed});
      },
      shape);
}

void ShapeRenderer::Draw(Painter& painter) {
  painter.setTransform(painter.transform() * LocalToWorld());
  LookHash look;
  HashShape(look, shape_);
  look.Add(color());
  // Whatever the callback reads must also be in the hash; the transform is left out of it.
  painter.DrawPiece(look.value(), [this](Painter& p) { DrawShape(p, shape_, color()); });
}

}  // namespace engine
