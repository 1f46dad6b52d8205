/*
 * Plays each showing as one sequence that ends by deactivating the object, so activating it again
 * replays the notice. With the default delay it lasts 0.25 + 2 + 0.2 = 2.45 s.
 */
#include "ui/popups/anim_noti.h"

#include "platform/engine/game_object.h"
#include "platform/tween/shortcuts.h"
#include "ui/popups/screen_shape.h"

namespace boltbox {

void AnimNoti::Awake() { valueScale = screen_shape::WidthScaleRatio(); }

void AnimNoti::OnEnable() {
  using engine::tween::Ease;
  // Shown again before the last showing ended: that one must not hide this one.
  show_.Kill();
  // Both scale steps reuse the current z, so only x and y change.
  const float z = transform().localScale().z;
  show_ = engine::tween::CreateSequence(this)
              .Append(engine::tween::Scale(transform(), engine::Vec3{valueScale, valueScale, z}, kPopInSeconds)
                          .SetEase(Ease::InSine))
              .AppendInterval(timeDelayOff)
              .Append(engine::tween::Scale(transform(), engine::Vec3{0, 0, z}, kPopOutSeconds).SetEase(Ease::OutSine))
              .OnComplete([self = engine::Ref<AnimNoti>(this)] {
                // The Ref guards against the notice being destroyed before the sequence ends.
                if (self) self->gameObject().SetActive(false);
              });
}

}  // namespace boltbox
