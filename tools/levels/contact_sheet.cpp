/*
 * Paints level thumbnails into one offscreen image and hands back its pixels. DrawContactSheet
 * sizes the grid, opens the renderer and gives each level a cell offset; DrawLevel then fits the
 * board into that cell and paints from back to front. Paint order is the only depth there is, so
 * moving a drawing step changes what hides what. All cells share one painter, and DrawLevel sets
 * its transform afresh for each level.
 */
#include "contact_sheet.h"

#include <algorithm>

#include "game/solver/cover_geometry.h"
#include "platform/render/painter.h"
#include "platform/render/sdl_render_backend.h"

namespace boltbox::levels {

using engine::Color;
using engine::Vec2;

// The switch has no default, so a compiler with switch warnings can report a newly added colour;
// none falls through to white.
Color ScrewColor(ColorScrew color) {
  switch (color) {
    case ColorScrew::blue: return {0.18f, 0.38f, 0.92f, 1};
    case ColorScrew::cyan: return {0.20f, 0.82f, 0.90f, 1};
    case ColorScrew::gray: return {0.55f, 0.55f, 0.58f, 1};
    case ColorScrew::green: return {0.22f, 0.72f, 0.30f, 1};
    case ColorScrew::orange: return {0.98f, 0.55f, 0.12f, 1};
    case ColorScrew::pink: return {0.98f, 0.50f, 0.75f, 1};
    case ColorScrew::red: return {0.88f, 0.15f, 0.15f, 1};
    case ColorScrew::violet: return {0.55f, 0.28f, 0.85f, 1};
    case ColorScrew::yellow: return {0.98f, 0.86f, 0.15f, 1};
    case ColorScrew::none: break;
  }
  return {1, 1, 1, 1};
}

namespace {

void DrawLevel(engine::Painter& painter, const LevelDocument& d, engine::Affine2D cell, const SheetLayout& layout) {
  // The board area x in [-5, 5], y in [-7.5, 4], y up, fitted into the cell below a thin strip.
  const float scale = std::min(layout.cellWidth / 10.5f, (layout.cellHeight - 8) / 11.5f);
  // The rightmost factor applies first: scale and flip y, then shift. With the default 120 by 140
  // cell the width limits the scale to about 11.43, so board y 4 lands at pixel 8 and y -7.5 at
  // about 139.4.
  const engine::Affine2D toCell = engine::Affine2D::Translation({layout.cellWidth / 2.0f, 8 + 4.0f * scale}) *
                                  engine::Affine2D::Scale({scale, -scale});
  painter.setTransform(cell);
  // Still in cell pixels here; the one-pixel inset leaves a two-pixel gap between neighbouring
  // cells.
  painter.FillRect({1, 1}, {layout.cellWidth - 1.0f, layout.cellHeight - 1.0f}, {0.16f, 0.18f, 0.24f, 1});
  if (d.levelHard) painter.FillRect({1, 1}, {layout.cellWidth - 1.0f, 6}, {0.9f, 0.2f, 0.2f, 1});
  painter.setTransform(cell * toCell);

  std::vector<const LevelPlate*> plates;
  for (const auto& p : d.plates) plates.push_back(&p);
  // Sorts pointers, leaving the document untouched; the stable sort keeps document order among
  // plates of one layer.
  std::stable_sort(plates.begin(), plates.end(), [](auto* a, auto* b) { return a->layer < b->layer; });
  for (const LevelPlate* p : plates) {
    const PlacedPlate placed = PlacePlate(*p);
    Color fill = p->color;
    fill.a = 0.85f;
    painter.FillPolygon(placed.outline, fill);
    painter.StrokePolyline(placed.outline, 0.06f, {0, 0, 0, 0.6f}, true);
  }
  // An id without a matching screw gives a default Vec2 instead of dereferencing null.
  auto at = [&d](const std::string& id) {
    const LevelScrew* s = d.FindScrew(id);
    return s ? Vec2{s->position.x, s->position.y} : Vec2{};
  };
  // Chains and ropes go before the screws so that the discs cover the line ends.
  for (const auto& c : d.chains) painter.StrokeLine(at(c.extraScrew), at(c.mainScrew), 0.12f, {0.75f, 0.75f, 0.78f, 1});
  for (const auto& r : d.ropes) painter.StrokeLine(at(r.startScrew), at(r.endScrew), 0.12f, {0.62f, 0.42f, 0.22f, 1});
  for (const LevelScrew& s : d.screws) {
    const Vec2 c{s.position.x, s.position.y};
    painter.FillCircle(c, 0.34f, {0.05f, 0.05f, 0.05f, 1});
    painter.FillCircle(c, 0.28f, ScrewColor(s.colorScrew));
    if (s.typeScew != TypeScew::normal) painter.FillCircle(c, 0.1f, {1, 1, 1, 1});
    if (s.attributeScrew == AttributeScrew::ice) painter.StrokePolyline(
        std::vector<Vec2>{{c.x - 0.4f, c.y - 0.4f}, {c.x + 0.4f, c.y - 0.4f}, {c.x + 0.4f, c.y + 0.4f}, {c.x - 0.4f, c.y + 0.4f}},
        0.1f, {0.75f, 0.92f, 1, 1}, true);
    if (s.attributeScrew == AttributeScrew::door) {
      const Color door = s.statusDoor == StatusDoor::close ? Color{0.1f, 0.1f, 0.1f, 1} : Color{0.1f, 0.1f, 0.1f, 0.45f};
      painter.FillRect({c.x - 0.35f, c.y + 0.3f}, {c.x + 0.35f, c.y + 0.45f}, door);
    }
  }
}

}  // namespace

engine::RgbaImage DrawContactSheet(const std::vector<LevelDocument>& levels, const SheetLayout& layout) {
  const int columns = std::max(1, layout.columns);
  // Rounds up: 25 levels in 10 columns give (25 + 9) / 10 = 3 rows. An empty list still gets one
  // row, so the image height is not zero.
  const int rows = std::max(1, static_cast<int>((levels.size() + columns - 1) / columns));
  auto backend = engine::SdlRenderBackend::Offscreen({columns * layout.cellWidth, rows * layout.cellHeight});
  if (!backend) return {};
  backend->BeginFrame({0.08f, 0.08f, 0.1f, 1});
  engine::Painter painter(*backend);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    // Index 23 in 10 default columns is column 3, row 2, so its cell starts at (360, 280).
    const float x = static_cast<float>((i % columns) * layout.cellWidth);
    const float y = static_cast<float>((i / columns) * layout.cellHeight);
    DrawLevel(painter, levels[i], engine::Affine2D::Translation({x, y}), layout);
  }
  // Read before Present, because SDL does not guarantee the back buffer's contents afterwards.
  auto pixels = backend->ReadPixels();
  backend->Present();
  return pixels ? *pixels : engine::RgbaImage{};
}

}  // namespace boltbox::levels
