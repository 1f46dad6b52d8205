/*
 * Compares the screen bounds of a scroll view's buttons with those of the view and enables or
 * disables them to match. The work is done in LateUpdate, and skipped once the settle frames have
 * run out and the content rests where it was last measured.
 */
#include "ui/kit/taps_in_view.h"

#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"

namespace boltbox {
namespace {

bool Within(const engine::ScreenRect& inner, const engine::ScreenRect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

bool Under(const engine::GameObject* object, const engine::GameObject& ancestor) {
  // The walk starts at the parent, so an object does not count as under itself and a button on the
  // view's own object is left alone.
  for (const engine::GameObject* o = object ? object->parent() : nullptr; o; o = o->parent())
    if (o == &ancestor) return true;
  return false;
}

}  // namespace

void TapsWhileInView::LateUpdate() {
  auto* scroll = gameObject().GetComponent<engine::ui::ScrollView>();
  const engine::Vec2 content = scroll && scroll->content() ? scroll->content()->anchoredPosition() : engine::Vec2{};
  if (settleFrames_ == 0 && content == lastContent_) return;
  settleFrames_ = settleFrames_ > 0 ? settleFrames_ - 1 : 0;
  lastContent_ = content;
  auto* canvas = gameObject().GetComponentInParent<engine::ui::Canvas>();
  if (!canvas) return;
  // Brings the nodes up to date before their bounds are read.
  canvas->Layout();
  const engine::ui::UiNode* view = nullptr;
  for (const engine::ui::UiNode& node : canvas->nodes())
    if (node.object == &gameObject()) view = &node;
  if (!view) return;
  const engine::ScreenRect bounds = view->ScreenBounds();
  for (const engine::ui::UiNode& node : canvas->nodes()) {
    if (!Under(node.object, gameObject())) continue;
    if (auto* button = node.object->GetComponent<engine::ui::Button>()) button->setEnabled(Within(node.ScreenBounds(), bounds));
  }
}

}  // namespace boltbox
