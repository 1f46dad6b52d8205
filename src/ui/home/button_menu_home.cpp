/*
 * Scales a tab's icon and swaps its sprite on selection, working from the resting scale that Awake
 * stores.
 */
#include "ui/home/button_menu_home.h"

#include "platform/engine/game_object.h"
#include "platform/tween/shortcuts.h"
#include "platform/ui/image.h"
#include "ui/popups/screen_shape.h"

namespace boltbox {

void ButtonMenuHome::Awake() {
  const float r = screen_shape::WidthScaleRatio() * 1.05f;
  if (icon) icon->transform().setLocalScale({r, r, 1});
  scaleDefault = r;
}

void ButtonMenuHome::UpdateUI(bool statusSelect) {
  DelayRealtime(kSelectDelaySeconds, [this, statusSelect] {
    // Checked after the delay, since the icon may be gone by then.
    if (!icon) return;
    // With a width ratio of 1 the icon rests at 1.05 and grows to 1.26.
    const float scale = statusSelect ? scaleDefault * kSelectedScale : scaleDefault;
    engine::tween::Kill(icon);
    engine::tween::Scale(icon->transform(), engine::Vec3{scale, scale, 1}, kGrowSeconds).SetEase(engine::tween::Ease::InSine);
    if (auto* image = icon->GetComponent<engine::ui::Image>()) image->setSprite(statusSelect ? spriteAf : spriteDf);
  });
}

}  // namespace boltbox
