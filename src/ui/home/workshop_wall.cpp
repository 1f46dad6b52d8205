#include "ui/home/workshop_wall.h"

#include <cmath>

#include "platform/render/painter.h"
#include "ui/home/home_art.h"

namespace boltbox {
namespace {

engine::Color Mix(engine::Color a, engine::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

}  // namespace

void WorkshopWall::DrawUi(engine::Painter& painter, const engine::ui::UiNode& node) {
  const engine::ui::UiRect& rect = node.rect;
  const float height = rect.size().y;
  if (height <= 0 || rect.size().x <= 0) return;
  const float band = height / kBands;
  // Each band reaches into the next far enough that its soft lower edge lies under the next one's
  // solid inside: no seam shows, at any screen size.
  constexpr float kOverlap = 6;
  for (int i = 0; i < kBands; ++i) {
    const float top = rect.max.y - i * band;
    const engine::Color color = Mix(kWallTop, kWallBottom, (i + 0.5f) / kBands);
    painter.FillRect({rect.min.x, top - band - (i + 1 < kBands ? kOverlap : 0)}, {rect.max.x, top}, color);
  }
  const engine::Color mark{1, 1, 1, kLatticeAlpha};
  const float half = kCrossThickness / 2;
  int row = 0;
  for (float y = rect.max.y - kLatticeStep / 2; y > rect.min.y - kCrossArm; y -= kLatticeStep, ++row) {
    const float shift = row % 2 == 0 ? 0 : kLatticeStep / 2;
    for (float x = rect.min.x + shift; x < rect.max.x + kCrossArm; x += kLatticeStep) {
      painter.FillRect({x - kCrossArm, y - half}, {x + kCrossArm, y + half}, mark);
      painter.FillRect({x - half, y - kCrossArm}, {x + half, y - half}, mark);
      painter.FillRect({x - half, y + half}, {x + half, y + kCrossArm}, mark);
    }
  }
}

}  // namespace boltbox
