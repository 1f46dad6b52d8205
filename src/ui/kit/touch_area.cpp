/*
 * Sizes an invisible child so that a small control can still be hit comfortably. The canvas calls
 * in during layout, and the size is worked out from the control's own node, in its units.
 */
#include "ui/kit/touch_area.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/kit/ui_layout.h"

namespace boltbox::ui_kit {

void TouchArea::ArrangeSelf(const engine::ui::Canvas& canvas) {
  const engine::GameObject* control = gameObject().parent();
  auto* rect = gameObject().GetComponent<engine::ui::RectTransform>();
  const engine::ui::UiNode* node = control ? canvas.FindNode(*control) : nullptr;
  if (!rect || !node) return;
  // Also the divisor below, so a control scaled to nothing is skipped.
  const float pixelsPerUnit = node->toScreen.MaxScale();
  if (pixelsPerUnit <= 0) return;
  const float dp = static_cast<float>(engine::Screen::Of(engine()).width()) / kScreenWidthDp;
  const float needed = kMinTouchDp * dp / pixelsPerUnit;  // in the control's units
  const engine::Vec2 size = node->rect.size();
  // The rect is stretched, so this is growth beyond the control: on a 1080-pixel screen at one
  // pixel per unit, 129.6 units are needed, and an 84-unit height gains 45.6.
  rect->setSizeDelta({std::max(0.0f, needed - size.x), std::max(0.0f, needed - size.y)});
}

engine::GameObject& AddTouchArea(engine::Transform& control) {
  engine::ui::RectTransform* rect = AddStretched(control, "TouchArea");
  engine::GameObject& area = rect->gameObject();
  area.AddComponent<engine::ui::Image>()->setColor({0, 0, 0, 0});  // not drawn, but hit
  area.AddComponent<TouchArea>();
  return area;
}

}  // namespace boltbox::ui_kit
