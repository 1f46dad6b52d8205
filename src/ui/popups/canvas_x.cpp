/*
 * Sums the anchored x of an object and its ancestors, skipping nodes without a rect, and inverts
 * that sum: ancestors adding up to 40 and a canvasX of 100 give an anchored x of 60.
 */
#include "ui/popups/canvas_x.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/rect_transform.h"

namespace boltbox {

float CanvasX(const engine::GameObject& object) {
  float x = 0;
  for (const engine::GameObject* node = &object; node; node = node->parent()) {
    if (const auto* rect = node->GetComponent<engine::ui::RectTransform>()) x += rect->anchoredPosition().x;
  }
  return x;
}

float AnchoredXForCanvasX(const engine::GameObject& object, float canvasX) {
  const engine::GameObject* parent = object.parent();
  return canvasX - (parent ? CanvasX(*parent) : 0.0f);
}

}  // namespace boltbox
