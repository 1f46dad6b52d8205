/*
 * Notes the colour and kind of each graphic as the button awakes and repaints them from those
 * notes. LateUpdate compares the button's state with the one last applied, so colours are written
 * only on a change. Without a button the parts keep their own colours.
 */
#include "ui/popups/views/dim_when_disabled.h"

#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/popups/views/painted_icon.h"

namespace boltbox {
namespace {

// An image counts as a mark only when it has a sprite; one without is a plain coloured face and
// takes the steel.
bool IsMark(engine::ui::Graphic& graphic) {
  if (dynamic_cast<engine::ui::Text*>(&graphic) || dynamic_cast<PaintedIcon*>(&graphic)) return true;
  const auto* image = dynamic_cast<engine::ui::Image*>(&graphic);
  return image && image->sprite().has_value();
}

}  // namespace

void DimWhenDisabled::Awake() {
  button_ = gameObject().GetComponent<engine::ui::Button>();
  for (engine::ui::Graphic* graphic : gameObject().GetComponentsInChildren<engine::ui::Graphic>(true))
    parts_.push_back({graphic, graphic->color(), IsMark(*graphic), &graphic->gameObject() == &gameObject()});
  Apply(button_ && !button_->interactable());
}

void DimWhenDisabled::LateUpdate() {
  const bool dimmed = button_ && !button_->interactable();
  if (dimmed != dimmed_) Apply(dimmed);
}

void DimWhenDisabled::Apply(bool dimmed) {
  dimmed_ = dimmed;
  for (const Part& part : parts_) {
    if (!part.graphic) continue;
    // Starting from the noted colour keeps repeated dimming from adding up: an alpha of 1 goes to
    // 0.6 and back to 1, not on to 0.36.
    engine::Color color = part.own;
    if (dimmed && part.mark)
      color.a *= kMarkAlpha;
    else if (dimmed)
      color = part.lip ? kSteelLip : kSteelFace;
    part.graphic->setColor(color);
  }
}

}  // namespace boltbox
