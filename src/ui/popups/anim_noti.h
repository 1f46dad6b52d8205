#pragma once
// A short notice: pops in when shown, stays timeDelayOff seconds, shrinks away and hides itself.
#include "platform/engine/component.h"
#include "platform/tween/sequence.h"

namespace boltbox {

class AnimNoti : public engine::Component {
 public:
  static constexpr float kPopInSeconds = 0.25f;
  static constexpr float kPopOutSeconds = 0.2f;

  explicit AnimNoti(float delayOff = 2) : timeDelayOff(delayOff) {}

  float timeDelayOff;
  float valueScale = 1;  // the shown scale, fitted to narrow screens

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::tween::Sequence show_;
};

}  // namespace boltbox
