#include "ui/popups/animation_swinging.h"

#include "platform/engine/game_object.h"
#include "platform/tween/shortcuts.h"

namespace boltbox {

void AnimationSwinging::OnEnable() {
  using engine::tween::Ease;
  first_ = engine::tween::RotateZ(transform(), kFarAngle, kSwingSeconds).SetEase(Ease::Linear);
  // The swing back and forth starts the moment the first turn lands, from where it lands.
  engine::Transform* swung = &transform();
  swing_ = engine::tween::Float(&gameObject(), kFarAngle, kNearAngle, kSwingSeconds,
                                [swung](float degrees) { swung->setRotationZ(degrees); })
               .SetEase(Ease::Linear)
               .SetDelay(kSwingSeconds)
               .SetLoops(engine::tween::kInfiniteLoops, engine::tween::LoopType::Yoyo);
}

void AnimationSwinging::OnDisable() {
  first_.Kill();
  swing_.Kill();
  transform().setRotationZ(kRestAngle);
}

}  // namespace boltbox
