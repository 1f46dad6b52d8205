/*
 * Runs one endless tween on the object's transform while the component is enabled, and returns
 * rotation and scale to rest when it is disabled.
 */
#include "ui/popups/views/idle_motion.h"

#include "platform/engine/game_object.h"
#include "platform/tween/shortcuts.h"

namespace boltbox {

void IdleMotion::OnEnable() {
  namespace tween = engine::tween;
  engine::Transform* moved = &transform();
  if (kind == Kind::Turn) {
    motion_ = tween::Float(&gameObject(), 0, -360, seconds, [moved](float degrees) { moved->setRotationZ(degrees); })
                  .SetEase(tween::Ease::Linear)
                  .SetLoops(tween::kInfiniteLoops, tween::LoopType::Restart);
    return;
  }
  // Yoyo plays each pass back in reverse, so half of seconds per pass makes a whole
  // grow-and-shrink last seconds.
  motion_ = tween::Float(&gameObject(), kTwinkleSmallest, 1, seconds / 2,
                         [moved](float scale) { moved->setLocalScale({scale, scale, 1}); })
                .SetEase(tween::Ease::InOutSine)
                .SetLoops(tween::kInfiniteLoops, tween::LoopType::Yoyo);
}

void IdleMotion::OnDisable() {
  motion_.Kill();
  transform().setRotationZ(0);
  transform().setLocalScale({1, 1, 1});
}

}  // namespace boltbox
