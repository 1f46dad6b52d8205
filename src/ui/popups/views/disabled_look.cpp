/*
 * Recolours the graphics of a button to show whether it can be pressed, working from the colours
 * they had at Start. Each LateUpdate looks up the button again and repaints only when its state
 * differs from the one shown; an object without a button counts as enabled.
 */
#include "ui/popups/views/disabled_look.h"

#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/popups/views/painted_icon.h"

namespace boltbox {

// Only graphics found now are recorded, so one added later is left alone by Show.
void DisabledLook::Start() {
  for (engine::ui::Graphic* graphic : gameObject().GetComponentsInChildren<engine::ui::Graphic>(true))
    built_.emplace_back(graphic, graphic->color());
  LateUpdate();
}

void DisabledLook::LateUpdate() {
  const auto* button = gameObject().GetComponent<engine::ui::Button>();
  const bool disabled = button && !button->interactable();
  if (disabled != shownDisabled_) Show(disabled);
}

void DisabledLook::Show(bool disabled) {
  shownDisabled_ = disabled;
  for (auto& [graphic, color] : built_) {
    if (!graphic) continue;
    if (!disabled) {
      graphic->setColor(color);
      continue;
    }
    // Faces are the plain colour images; labels and painted icons keep their hue and fade.
    const bool face = dynamic_cast<engine::ui::Text*>(graphic.get()) == nullptr &&
                      dynamic_cast<PaintedIcon*>(graphic.get()) == nullptr;
    // The fade is worked out from the recorded colour, not the current one, so the original comes
    // back unchanged when the button is enabled again.
    graphic->setColor(face ? kSteel : engine::Color{color.r, color.g, color.b, color.a * kInkAlpha});
  }
}

}  // namespace boltbox
