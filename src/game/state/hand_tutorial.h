#pragma once
// One pointing hand of the level-1 tutorial: while shown it moves from `posS` to `posE` beside its
// screw, tips 12 degrees as its ring swells round the screw, then tips back and returns, and after
// a second's rest starts again. Every motion runs on the game's clock with a sine ease-in.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace engine {
class Transform;
}

namespace boltbox {

class HandTutorial : public engine::Component {
 public:
  static constexpr float kMoveTime = 0.5f;
  static constexpr float kTipAngle = 12;  // degrees about z
  static constexpr float kTipTime = 0.1f;
  static constexpr float kRingGrowTime = 0.15f;
  static constexpr float kRingHold = 0.15f;
  static constexpr float kRingShrinkTime = 0.1f;
  static constexpr float kRest = 1;

  engine::Vec3 posS;  // world position the pointing motion starts from
  engine::Vec3 posE;  // world position beside the screw
  engine::Ref<engine::Transform> circle;  // the tap ring round the screw, scaled 0 to 1; not a child
                                          // of the hand, so the hand's tip never moves it
  bool startAnim = false;

  // Stops the motion and hides the hand.
  void Disable();

 protected:
  void OnEnable() override;

 private:
  engine::Routine Motion();
  void StopTweens();
};

}  // namespace boltbox
