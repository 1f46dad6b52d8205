/*
 * Slides a toggle's knob to the side for the given state and swaps the track's backgrounds when it
 * lands.
 */
#include "ui/popups/bt_slide_setting.h"

#include "platform/engine/game_object.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/ui_shortcuts.h"
#include "platform/ui/rect_transform.h"
#include "ui/hud/set_shown.h"

namespace boltbox {

void BtSlideSetting::Awake() {
  SetShown(bgOff, true);
  SetShown(bgOn, false);
}

void BtSlideSetting::MoveCircle(bool statusOn) {
  if (!circle) return;
  const auto& target = statusOn ? posRight : posLeft;
  // Without a marker the knob stays put, but the backgrounds still swap after 0.15 s.
  const float x = target ? target->anchoredPosition().x : circle->anchoredPosition().x;
  // Stops a slide still running, so two tweens do not pull the knob at once.
  engine::tween::Kill(engine::Ref<engine::Object>(circle.get()));
  engine::tween::AnchoredPositionX(*circle, x, kMoveSeconds)
      .SetEase(engine::tween::Ease::InSine)
      .OnComplete([self = engine::Ref<BtSlideSetting>(this), statusOn] {
        if (!self) return;
        SetShown(self->bgOn, statusOn);
        SetShown(self->bgOff, !statusOn);
      });
}

}  // namespace boltbox
