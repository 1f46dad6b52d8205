/*
 * Runs the hand's endless pointing loop as a routine that starts tweens and then waits out their
 * duration. OnEnable starts it; Disable ends both the routine and its tweens.
 */
#include "game/state/hand_tutorial.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/tween/shortcuts.h"

namespace boltbox {

namespace tween = engine::tween;

void HandTutorial::OnEnable() { StartRoutine(Motion()); }

engine::Routine HandTutorial::Motion() {
  for (;;) {
    startAnim = true;
    tween::Move(transform(), posE, kMoveTime).SetEase(tween::Ease::InSine);
    co_await engine::WaitForSeconds(kMoveTime);

    tween::LocalRotateZ(transform(), kTipAngle, kTipTime).SetEase(tween::Ease::InSine);
    if (circle) tween::Scale(*circle, 1, kRingGrowTime).SetEase(tween::Ease::InSine);
    // The tip and ring tweens run together, so 0.15 + 0.15 = 0.3 seconds covers both.
    co_await engine::WaitForSeconds(kRingGrowTime + kRingHold);

    tween::LocalRotateZ(transform(), 0, kTipTime).SetEase(tween::Ease::InSine);
    if (circle) tween::Scale(*circle, 0, kRingShrinkTime).SetEase(tween::Ease::InSine);
    tween::Move(transform(), posS, kMoveTime).SetEase(tween::Ease::InSine);
    co_await engine::WaitForSeconds(kMoveTime + kRest);
  }
}

void HandTutorial::StopTweens() {
  tween::Kill(&gameObject());
  if (circle) {
    // The ring needs its own kill and reset, since the hand's object doesn't carry it.
    tween::Kill(&circle->gameObject());
    circle->setLocalScale({0, 0, 1});
  }
}

void HandTutorial::Disable() {
  // Killing tweens alone would let the routine start new ones.
  StopAllRoutines();
  StopTweens();
  startAnim = false;
  gameObject().SetActive(false);
}

}  // namespace boltbox
