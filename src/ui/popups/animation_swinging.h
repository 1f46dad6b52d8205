#pragma once
// A decoration that swings between -40 and -20 degrees while it is shown, and rests at -30.
#include "platform/engine/component.h"
#include "platform/tween/tween.h"

namespace boltbox {

class AnimationSwinging : public engine::Component {
 public:
  static constexpr float kSwingSeconds = 1.5f;
  static constexpr float kFarAngle = -40.0f;
  static constexpr float kNearAngle = -20.0f;
  static constexpr float kRestAngle = -30.0f;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::tween::Tween first_;
  engine::tween::Tween swing_;
};

}  // namespace boltbox
