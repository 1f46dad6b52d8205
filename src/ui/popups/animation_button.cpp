#include "ui/popups/animation_button.h"

#include "platform/engine/game_object.h"
#include "platform/tween/shortcuts.h"
#include "platform/ui/button.h"

namespace boltbox {

void AnimationButton::Awake() {
  _transform = &transform();
  buttonMe = gameObject().GetComponent<engine::ui::Button>();
  if (buttonMe)
    buttonMe->AddListener([self = engine::Ref<AnimationButton>(this)] {
      if (self) self->OnTap();
    });
}

void AnimationButton::Start() {
  const engine::Vec3 scale = _transform->localScale();
  scaleDF = {scale.x, scale.y};
}

void AnimationButton::OnTap() {
  using engine::tween::Ease;
  // A tap during the swell starts it over instead of fighting it. Between swells the scale is the
  // resting one again: a button that popped in from nothing after Start rests at its grown size.
  const engine::Vec3 now = _transform->localScale();
  if (!press_.IsActive() && now.x != 0 && now.y != 0) scaleDF = {now.x, now.y};
  press_.Kill();
  const float z = now.z;
  press_ =
      engine::tween::CreateSequence(this)
          .Append(engine::tween::Scale(*_transform, engine::Vec3{scaleDF * kPressScale, z}, kGrowSeconds)
                      .SetEase(Ease::OutSine))
          .Append(engine::tween::Scale(*_transform, engine::Vec3{scaleDF, z}, kSettleSeconds).SetEase(Ease::InSine));
}

}  // namespace boltbox
