/*
 * Draws the rounded backing of the holding row. LateUpdate measures the outermost entries of the
 * row's slotScrews and eases left_ and right_ towards them, and Draw paints from those two values
 * alone. Slot positions are read in their parent's space, so the slots must be direct children of
 * the object that carries the tray, as BuildHoldingRow makes them.
 */
#include "game/gameplay/holding_tray.h"

#include <algorithm>
#include <cmath>

#include "game/board/generic_slot_controller.h"
#include "game/board/slot_screw.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/render/painter.h"

namespace boltbox {

namespace {

constexpr engine::Color kTray{0x2B / 255.0f, 0x2F / 255.0f, 0x52 / 255.0f, 0.94f};
constexpr engine::Color kTrayTop{0x3A / 255.0f, 0x3F / 255.0f, 0x6C / 255.0f, 0.94f};
constexpr engine::Color kTrayRim{0.75f, 0.78f, 1, 0.3f};
constexpr float kWidenRate = 12;  // per second

}  // namespace

void HoldingTray::LateUpdate() {
  if (!row) return;
  bool any = false;
  float left = 0, right = 0;
  for (const auto& slot : row->slotScrews) {
    if (!slot) continue;
    const float x = slot->transform().localPosition().x;
    left = any ? std::min(left, x) : x;
    right = any ? std::max(right, x) : x;
    any = true;
  }
  // With no slots to measure, the tray keeps its last ends.
  if (!any) return;
  left -= kMargin;
  right += kMargin;
  // The first measurement is taken as it is, so the tray does not grow out from zero when the
  // level appears.
  if (!placed_) {
    placed_ = true;
    left_ = left;
    right_ = right;
    return;
  }
  // Exponential easing makes the speed independent of the frame rate: one 1/60 s step covers about
  // 18% of the gap, the same as two steps of 1/120 s.
  const float follow = 1 - std::exp(-kWidenRate * engine().time().deltaTime);
  left_ += (left - left_) * follow;
  right_ += (right - right_) * follow;
}

void HoldingTray::Draw(engine::Painter& painter) {
  if (!placed_) return;
  painter.setTransform(painter.transform() * LocalToWorld());
  const float h = kHalfHeight;
  // Painted back to front: shadow, rim, body, then the lighter upper half.
  painter.FillRoundedRect({left_ + 0.04f, -h - 0.08f}, {right_ + 0.04f, h - 0.08f}, h, {0, 0, 0, 0.25f});
  painter.FillRoundedRect({left_ - 0.035f, -h - 0.035f}, {right_ + 0.035f, h + 0.035f}, h + 0.035f, kTrayRim);
  painter.FillRoundedRect({left_, -h}, {right_, h}, h, kTray);
  painter.FillRoundedRect({left_ + 0.08f, 0}, {right_ - 0.08f, h - 0.06f}, h - 0.06f, {kTrayTop.r, kTrayTop.g, kTrayTop.b, 0.5f});
}

HoldingTray* AddHoldingTray(engine::GameObject& rowObject, GenericSlotController& row) {
  auto* tray = rowObject.AddComponent<HoldingTray>();
  tray->row = &row;
  tray->setSortingOrder(HoldingTray::kOrder);
  return tray;
}

}  // namespace boltbox
