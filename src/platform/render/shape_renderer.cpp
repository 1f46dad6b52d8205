#include "platform/render/shape_renderer.h"

#include "platform/render/painter.h"

namespace engine {

namespace {

struct ShapeDrawer {
  Painter& painter;
  Color color;
  void operator()(const CircleShape& s) const { painter.FillCircle({}, s.radius, color); }
  void operator()(const RoundedRectShape& s) const {
    painter.FillRoundedRect(s.size * -0.5f, s.size * 0.5f, s.cornerRadius, color);
  }
  void operator()(const PolygonShape& s) const { painter.FillPolygon(s.points, color); }
  void operator()(const PolylineShape& s) const { painter.StrokePolyline(s.points, s.width, color, s.closed); }
};

}  // namespace

void DrawShape(Painter& painter, const Shape& shape, Color color) { std::visit(ShapeDrawer{painter, color}, shape); }

void ShapeRenderer::Draw(Painter& painter) {
  painter.setTransform(painter.transform() * LocalToWorld());
  DrawShape(painter, shape_, color());
}

}  // namespace engine
