/*
 * On the screens that need it, moves each listed element to its new height once at Awake, keeping
 * its x; entries without a partner in the other list are ignored.
 */
#include "ui/popups/change_pos_ui.h"

#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"
#include "ui/popups/screen_shape.h"

#include <algorithm>

namespace boltbox {

void ChangePosUI::Awake() {
  if (!screen_shape::ChangePosUI()) return;
  const std::size_t count = std::min(transformsUI.size(), newPosY.size());
  for (std::size_t i = 0; i < count; ++i) {
    engine::ui::RectTransform* rect = transformsUI[i].get();
    if (rect) rect->setAnchoredPosition({rect->anchoredPosition().x, newPosY[i]});
  }
}

}  // namespace boltbox
