/*
 * Switches a power-up button between its locked, held and empty faces, and animates the swap
 * between the button and the Hammer's strip. The faces are driven by SetupUI, SetStatusActive and
 * UpdateUI, which reads the held count afresh from UserData. ChangeSizeWidth runs the swap in two
 * stages, shrinking first and opening the strip from the completion callback, and it keeps the
 * tweens it starts in sizeTweens_ so that the next call can stop them.
 */
#include "ui/hud/bt_power_up.h"

#include <string>

#include "game/state/user_data.h"
#include "platform/engine/game_object.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/ui_shortcuts.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/hud/set_shown.h"

namespace boltbox {
namespace {

using engine::tween::Ease;

constexpr float kShrinkSeconds = 0.25f;
constexpr float kGrowSeconds = 0.25f;
constexpr float kStripOpenSeconds = 0.35f;
constexpr float kStripCloseSeconds = 0.15f;

// Tweens the x scale alone by reading the whole scale back at each step and replacing x, so y and
// z keep whatever they hold at that moment. The tween is tied to the rect's game object.
engine::tween::Tween ScaleX(engine::ui::RectTransform& rect, float end, float duration) {
  engine::Transform* transform = &rect.transform();
  return engine::tween::To(
      engine::Ref<engine::Object>(&rect.gameObject()), [transform] { return transform->localScale().x; },
      [transform](float x) {
        engine::Vec3 scale = transform->localScale();
        scale.x = x;
        transform->setLocalScale(scale);
      },
      end, duration);
}

}  // namespace

void BtPowerUp::SetupUI(int levelUnlock, int currentLevel) {
  if (currentLevel >= levelUnlock) {
    SetShown(objLock, false);
    SetShown(objUnlock, true);
    UpdateUI();
    return;
  }
  SetShown(objLock, true);
  SetShown(objUnlock, false);
  if (textLevelUnlock) textLevelUnlock->setText("Level " + std::to_string(levelUnlock));
  // Comes after the faces are switched: it blocks taps, sets the off sprite and hides both the
  // count and the plus badge, neither of which belongs on a locked button.
  SetStatusActive(false);
}

void BtPowerUp::SetStatusActive(bool status) {
  if (auto* button = gameObject().GetComponent<engine::ui::Button>()) button->setInteractable(status);
  if (bg) bg->setSprite(status ? spriteBgOn : spriteBgOff);
  if (status) {
    UpdateUI();
    return;
  }
  // UpdateUI is not called on this path, since it would show one of the two badges again.
  SetShown(amountParent, false);
  SetShown(textAmount, false);
  SetShown(addParent, false);
}

void BtPowerUp::UpdateUI() {
  const int held = UserData::GetValuePowerUp(PowerUpName(typePowerUp));
  // With none held only the plus badge shows; a count of zero or less is never written to the
  // label.
  if (held <= 0) {
    SetShown(amountParent, false);
    SetShown(addParent, true);
    return;
  }
  SetShown(amountParent, true);
  SetShown(textAmount, true);
  if (textAmount) textAmount->setText(std::to_string(held));
  SetShown(addParent, false);
}

void BtPowerUp::ChangeSizeWidth(bool addWidth) {
  // A new call overrides a change still running, so a quick strike never leaves the strip open.
  KillSizeTweens();
  if (addWidth) {
    // The strip waits for the button to vanish, so arming takes 0.25 s of shrinking and then 0.35
    // s of opening, 0.6 s in all.
    sizeTweens_.push_back(engine::tween::Scale(transform(), 0.0f, kShrinkSeconds)
                              .SetEase(Ease::InSine)
                              .OnComplete([self = engine::Ref<BtPowerUp>(this)] {
                                // The button may be gone by the time the tween ends, hence the
                                // check on the captured reference.
                                if (self) self->ShowHammerStrip();
                              }));
    return;
  }
  if (typePowerUp == TypePowerUp::Hammer) {
    SetShown(tutorialHammer, false);
    // Reads the count again, as a strike may have used one up.
    UpdateUI();
    if (tutorialHammer)
      sizeTweens_.push_back(
          engine::tween::SizeDelta(*tutorialHammer, kStripRestSize, kStripCloseSeconds).SetEase(Ease::OutSine));
    if (iconHammmer) {
      sizeTweens_.push_back(
          engine::tween::AnchoredPositionX(*iconHammmer, 0, kStripCloseSeconds).SetEase(Ease::OutSine));
      sizeTweens_.push_back(
          engine::tween::LocalRotateZ(iconHammmer->transform(), 0, kStripCloseSeconds).SetEase(Ease::OutSine));
    }
    if (textDHammer) sizeTweens_.push_back(ScaleX(*textDHammer, 0, kStripCloseSeconds).SetEase(Ease::OutSine));
  }
  // Runs for each power-up type, since the shrink above is not limited to the Hammer either.
  sizeTweens_.push_back(engine::tween::Scale(transform(), 1.0f, kGrowSeconds).SetEase(Ease::OutCirc));
}

void BtPowerUp::ShowHammerStrip() {
  // Other types shrink away too but have no strip to show.
  if (typePowerUp != TypePowerUp::Hammer) return;
  SetShown(tutorialHammer, true);
  if (tutorialHammer)
    sizeTweens_.push_back(
        engine::tween::SizeDelta(*tutorialHammer, kStripArmedSize, kStripOpenSeconds).SetEase(Ease::OutSine));
  if (iconHammmer) {
    if (posHammerLeft)
      sizeTweens_.push_back(engine::tween::AnchoredPositionX(*iconHammmer, posHammerLeft->anchoredPosition().x,
                                                             kStripOpenSeconds)
                                .SetEase(Ease::OutSine));
    sizeTweens_.push_back(engine::tween::LocalRotateZ(iconHammmer->transform(), kHammerArmedAngle, kStripOpenSeconds)
                              .SetEase(Ease::OutSine));
  }
  if (textDHammer) sizeTweens_.push_back(ScaleX(*textDHammer, 1, kStripOpenSeconds).SetEase(Ease::OutSine));
}

// Covers the strip's tweens as well as the button's, because ShowHammerStrip adds to the same
// list; clearing it keeps finished handles from piling up.
void BtPowerUp::KillSizeTweens() {
  for (engine::tween::Tween& tween : sizeTweens_) tween.Kill();
  sizeTweens_.clear();
}

}  // namespace boltbox
