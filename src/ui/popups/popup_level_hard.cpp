/*
 * Plays the notice as one routine started from Start, which sets tweens going and then sleeps for
 * fixed times without waiting for the tweens to report back. The waits and the tween lengths
 * therefore depend on each other and have to be changed together. The backdrop's pulse runs
 * alongside from StartPulse until StopPulse, and the popup closes itself at the end.
 */
#include "ui/popups/popup_level_hard.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/ui_shortcuts.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/popups/animation_popup.h"
#include "ui/popups/canvas_x.h"

namespace boltbox {

void PopupLevelHard::Start() { StartRoutine(Play()); }

engine::Routine PopupLevelHard::Play() {
  using engine::tween::Ease;
  // Shrunk before the first wait, so the icon does not show at full size while the banner is still
  // coming in.
  if (iconHard) iconHard->transform().setLocalScale({0, 0, 0});
  co_await engine::WaitForSecondsRealtime(0.2);
  MoveBanner(0, 0.45f, Ease::OutSine);
  co_await engine::WaitForSecondsRealtime(0.45);
  ScaleIcon(1, 0.25f, Ease::OutCirc);
  // Shorter than the icon's 0.25 s growth, so the pulse starts 0.05 s before the icon is full
  // size.
  co_await engine::WaitForSecondsRealtime(0.2);
  StartPulse();
  co_await engine::WaitForSecondsRealtime(1.75);
  MoveBanner(kBannerOutX, 0.55f, Ease::InSine);
  co_await engine::WaitForSecondsRealtime(0.2);
  ScaleIcon(0, 0.25f, Ease::InCirc);
  // The icon's exit ends 0.05 s before this wait does, while the banner's 0.55 s slide still has
  // 0.05 s to go when closing begins.
  co_await engine::WaitForSecondsRealtime(0.3);
  StopPulse();
  if (auto* animation = gameObject().GetComponent<AnimationPopup>())
    animation->OnHide();
  else
    gameObject().SetActive(false);
}

void PopupLevelHard::MoveBanner(float canvasX, float seconds, engine::tween::Ease ease) {
  auto* rect = notiHard ? notiHard->GetComponent<engine::ui::RectTransform>() : nullptr;
  if (!rect) {
    engine::LogWarning("Hard-level notice: no banner to slide");
    return;
  }
  engine::tween::AnchoredPositionX(*rect, AnchoredXForCanvasX(*notiHard, canvasX), seconds)
      .SetEase(ease)
      .SetUpdate(true);
}

void PopupLevelHard::ScaleIcon(float scale, float seconds, engine::tween::Ease ease) {
  if (!iconHard) return;
  engine::tween::Scale(iconHard->transform(), engine::Vec3{scale, scale, scale}, seconds).SetEase(ease).SetUpdate(true);
}

// The first fade leads into a loop between the two alphas, so no round jumps back to where the
// backdrop started.
void PopupLevelHard::StartPulse() {
  if (!bg) return;
  pulsing_ = true;
  engine::tween::Fade(*bg, kPulseLowAlpha, kPulseHalfSeconds)
      .SetEase(engine::tween::Ease::Linear)
      .SetUpdate(true)
      .OnComplete([self = engine::Ref<PopupLevelHard>(this)] {
        // The popup or its backdrop may be gone, or the pulse stopped, by the time the first fade
        // ends; without these checks an endless loop could start after StopPulse.
        if (!self || !self->pulsing_ || !self->bg) return;
        using engine::tween::Ease;
        engine::ui::Image& backdrop = *self->bg;
        self->pulse_ = engine::tween::CreateSequence(engine::Ref<PopupLevelHard>(self.get()));
        self->pulse_.Append(engine::tween::Fade(backdrop, kPulseHighAlpha, kPulseHalfSeconds).SetEase(Ease::Linear))
            .Append(engine::tween::Fade(backdrop, kPulseLowAlpha, kPulseHalfSeconds).SetEase(Ease::Linear))
            .SetLoops(engine::tween::kInfiniteLoops)
            .SetUpdate(true);
      });
}

// Two kills are needed: pulse_ holds only the loop, while the first fade is reached through the
// backdrop it runs on. Clearing pulsing_ first keeps a late completion from starting the loop.
void PopupLevelHard::StopPulse() {
  pulsing_ = false;
  pulse_.Kill();
  if (bg) engine::tween::Kill(engine::Ref<engine::Object>(bg.get()));
}

}  // namespace boltbox
