// The screw's two timed moves: out of the board into a slot, and the spring-back when a rope holds
// it back.
#include <memory>
#include <string>

#include "game/audio/const_name_sound.h"
#include "game/audio/sound_controller.h"
#include "game/board/board_trace.h"
#include "game/board/chain.h"
#include "game/board/door_screw.h"
#include "game/board/panels.h"
#include "game/board/rope.h"
#include "game/board/screw.h"
#include "game/board/slot_screw.h"
#include "game/gameplay/board_effects.h"
#include "game/state/tutorial_controller.h"
#include "game/state/user_data.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/tween/shortcuts.h"

namespace boltbox {

namespace {

namespace tween = engine::tween;

constexpr float kScrewOutVolume = 0.4f;

void MakeBody(engine::Rigidbody2D* body, engine::RigidbodyType2D type) {
  if (body) body->setBodyType(type);
}

}  // namespace

// Picks one of three courses. Without an active rope the screw simply leaves; with a covered
// partner it springs back; with an uncovered one it leaves and takes the partner along. In the
// spring-back case neither callback is run.
void Screw::SetNewPos(SlotScrew* slot, float time, bool playSound, std::function<void()> onArrive,
                      std::function<void()> onMoveComplete) {
  if (!HasRope()) {
    if (chainConnect && !chainBreaked) {
      // Set before the call so that the chain is told to break only once.
      chainBreaked = true;
      chainConnect->BreakPiece();
    }
    if (door) {
      engine().Destroy(&door->gameObject());
      // Cleared at once, so HasDoor is false without waiting for the removal.
      door = nullptr;
    }
    StartRoutine(MoveOutAndIn(slot, time, playSound, std::move(onArrive), std::move(onMoveComplete)));
    return;
  }
  Rope& rope = *ropeConnect;
  if (!rope.GetStatusMoveConnect(*this)) {
    BoardTrace::Emit(engine(), "rope_spring_back", {{"screw", gameObject().name()}});
    // GetStatusMoveConnect has just put the partner in endScrew, so that is the anchor the
    // distance is measured from.
    StartRoutine(MoveOutAndBack(slot, time, playSound, rope.distanceScrew, rope.endScrew));
    return;
  }
  const engine::Ref<Rope> ropeRef(&rope);
  // Stored before the routine starts, which runs it a third of the way through the flight. The
  // reference is checked then because the rope may be gone.
  actionConnectRope = [ropeRef] {
    if (ropeRef) ropeRef->MoveEndScrew();
  };
  StartRoutine(MoveOutAndIn(slot, time, playSound, std::move(onArrive), std::move(onMoveComplete)));
}

engine::Routine Screw::MoveOutAndIn(engine::Ref<SlotScrew> slot, float time, bool playSound,
                                    std::function<void()> onArrive, std::function<void()> onMoveComplete) {
  // Set before the collider is switched off, so a DeActiveRbScrew event cannot switch it on again.
  // With a time of 0.3, the partner sets off after about 0.375 seconds, onMoveComplete runs at
  // 0.575 and onArrive at 0.85.
  disable = true;
  if (UserData::LevelUnlocked() == 1 && TutorialController::instance) TutorialController::instance->RunTutorial();
  SetStatusActiveCollider(false);
  MakeBody(rb.get(), engine::RigidbodyType2D::Static);
  // Leaves its parent before the flight, so that the parent's motion cannot carry it along.
  transform().SetParent(nullptr);
  if (panels) panels->RemoveScrew(*this);
  ScrewOut(playSound);
  co_await engine::WaitForSeconds(kScrewOutTime);

  if (slot) tween::Move(transform(), slot->transform().position(), time).SetEase(tween::Ease::OutSine);
  // The tween runs on its own; this wait and the one for the remaining two thirds add up to its
  // duration.
  co_await engine::WaitForSeconds(time / 3);

  if (actionConnectRope) {
    // Taken out and cleared before the call, so the action runs once and a later move cannot
    // repeat it.
    const std::function<void()> action = std::move(actionConnectRope);
    actionConnectRope = nullptr;
    action();
  }
  co_await engine::WaitForSeconds(2 * time / 3);

  if (onMoveComplete) onMoveComplete();
  ScrewIn();
  if (slot) SpawnArrivalPuff(engine(), slot->transform().position(), colorScrew, playSound);
  co_await engine::WaitForSeconds(kScrewInTime);

  // If the slot has gone, the screw is not parented, but onArrive still runs.
  if (slot) {
    transform().SetParent(&slot->transform());
    slot->screw = this;
  }
  if (onArrive) onArrive();
}

engine::Routine Screw::MoveOutAndBack(engine::Ref<SlotScrew> slot, float time, bool playSound, float maxDistance,
                                      engine::Ref<Screw> anchor) {
  // Unlike the move into a slot, this leaves disable, the parent and the plate alone, because the
  // screw stays on the board.
  SetStatusActiveCollider(false);
  MakeBody(rb.get(), engine::RigidbodyType2D::Static);
  ScrewOut(playSound);
  co_await engine::WaitForSeconds(kScrewOutTime);

  // With nowhere to fly to, the screw goes straight back.
  if (!slot) {
    MoveBack();
    co_return;
  }
  // The handle lives in the tween's own callback so the callback can stop its tween.
  auto flight = std::make_shared<tween::Tween>();
  const engine::Ref<Screw> self(this);
  *flight = tween::Move(transform(), slot->transform().position(), time)
                .SetEase(tween::Ease::OutSine)
                .OnUpdate([self, slot, anchor, maxDistance, flight] {
                  if (!self) return;
                  const engine::Vec3 here = self->transform().position();
                  // With a limit of 4, the screw turns back once it is 4 away from its partner. If
                  // the partner is gone, only the distance to the slot counts.
                  const bool taut = anchor && engine::Vec3::Distance(anchor->transform().position(), here) >= maxDistance;
                  // Within 2.5 of the slot counts as arrived, and so does a slot that has
                  // vanished. A flight that never pulls the rope taut therefore still turns back.
                  const bool arrived =
                      !slot || engine::Vec3::Distance(slot->transform().position(), here) <= kSpringBackSlotDistance;
                  if (!taut && !arrived) return;
                  // Stopped before MoveBack starts its own tween, so that two tweens do not pull
                  // at the position. The slot is then given up for another screw.
                  flight->Kill();
                  if (slot) {
                    slot->deposit = false;
                    slot->screw = nullptr;
                  }
                  self->MoveBack();
                });
}

// The collider comes back only when the return is complete, so the screw cannot be hit on its way.
// The body becomes kinematic again rather than the static one used for the move.
void Screw::MoveBack() {
  const engine::Ref<Screw> self(this);
  tween::Move(transform(), posStart, kSpringBackTime).SetEase(tween::Ease::OutSine).OnComplete([self] {
    if (!self) return;
    self->ScrewIn();
    self->SetStatusActiveCollider(true);
    MakeBody(self->rb.get(), engine::RigidbodyType2D::Kinematic);
  });
}

void Screw::ScrewOut(bool playSound) {
  if (playSound && SoundController::instance)
    SoundController::instance->PlaySound(ConstNameSound::screw_out, kScrewOutVolume);
  if (!anim) return;
  anim->SetAnimation(0, "bolt_screw_out", false);
  // Drawn on the "ScrewOut" layer until ScrewIn restores the screw's own.
  anim->sortingLayerName = std::string(sortingOut);
}

void Screw::ScrewIn() {
  if (!anim) return;
  anim->SetAnimation(0, "bolt_screw_in", false);
  anim->AddAnimation(1, "bolt_screw_idle2", true, 0);
  // Rebuilt from the stored number: 3 gives "Layer3".
  anim->sortingLayerName = "Layer" + std::to_string(sortingLayer);
}

}  // namespace boltbox
