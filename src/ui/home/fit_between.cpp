/*
 * Shrinks its object to the safe height left between two margins and shifts it to suit them.
 */
#include "ui/home/fit_between.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace boltbox {
namespace {

constexpr float kSmallestScale = 0.3f;

}  // namespace

float FitBetween::ScaleFor(float height) const {
  if (designHeight <= 0) return 1;
  // With margins 200 and 100 and a design height of 1000, a height of 1100 gives 0.8; spare room
  // never enlarges it.
  return std::clamp((height - top - bottom) / designHeight, kSmallestScale, 1.0f);
}

void FitBetween::ArrangeSelf(const engine::ui::Canvas& canvas) {
  auto* rect = gameObject().GetComponent<engine::ui::RectTransform>();
  const float pixelsPerUnit = canvas.scaleFactor();
  if (!rect || pixelsPerUnit <= 0) return;
  const float safeHeight = static_cast<float>(engine::Screen::Of(engine()).safeArea().height) / pixelsPerUnit;
  const float scale = ScaleFor(safeHeight);
  transform().setLocalScale({scale, scale, 1});
  // The larger margin pushes the object away: top 200 and bottom 100 give -50, which is downwards.
  rect->setAnchoredPosition({rect->anchoredPosition().x, (bottom - top) / 2});
}

}  // namespace boltbox
