/*
 * Shifts the element once as it awakes, if ChangePosUI() asks for it, and logs an error when there
 * is no rect transform to move.
 */
#include "ui/popups/set_pos_ui.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/rect_transform.h"
#include "ui/popups/screen_shape.h"

namespace boltbox {

void SetPosUI::Awake() {
  if (!screen_shape::ChangePosUI()) return;
  auto* rect = gameObject().GetComponent<engine::ui::RectTransform>();
  if (!rect) {
    engine::LogError("SetPosUI on '" + gameObject().name() + "' needs a rect transform");
    return;
  }
  // The offset is subtracted: with newPosY 50, an element at y 120 goes to 70.
  rect->setAnchoredPosition(rect->anchoredPosition() - engine::Vec2{newPosX, newPosY});
}

}  // namespace boltbox
