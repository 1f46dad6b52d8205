/*
 * Runs one box's slots, moves and closing sequence. A slot's deposit flag means it is reserved,
 * possibly for a screw still in flight, and filled means the screw has landed, so the two checks
 * answer different questions. CloseBox chains the lid, the closing animation, the callback and the
 * slide away, keeping its arguments in fields for the later steps.
 */
#include "game/board/box_screw.h"

#include <utility>

#include "game/audio/const_name_sound.h"
#include "game/audio/sound_controller.h"
#include "game/board/screw.h"
#include "game/board/slot_screw.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/tween/shortcuts.h"

namespace boltbox {

namespace {
constexpr float kCloseBoxVolume = 0.725f;
const std::string kCloseAnimation = "box_close";
}  // namespace

void BoxScrew::Start() {
  // Slots past the end of typeScews take the normal shape: with 3 slots and 2 types, slot 2 is
  // normal.
  for (std::size_t i = 0; i < slotScrews.size(); ++i) {
    if (auto* slot = slotScrews[i].get())
      slot->SetData(static_cast<int>(i), i < typeScews.size() ? typeScews[i] : TypeScew::normal);
  }
}

SlotScrew* BoxScrew::GetSlot(const Screw* screw) const {
  if (!screw) return nullptr;
  for (const auto& ref : slotScrews) {
    auto* slot = ref.get();
    if (slot && !slot->deposit && slot->typeScew == screw->typeScew && slot->color == screw->colorScrew) return slot;
  }
  return nullptr;
}

bool BoxScrew::CheckFullSlot() const {
  // Missing slots are skipped, so a box without slots counts as full.
  for (const auto& slot : slotScrews)
    if (slot && !slot->filled) return false;
  return true;
}

bool BoxScrew::CheckDepositSlot() const {
  for (const auto& slot : slotScrews)
    if (slot && !slot->deposit) return false;
  return true;
}

void BoxScrew::MoveTo(float x, float y, float time, std::function<void()> action) {
  auto move = engine::tween::LocalMove(transform(), {x, y, 0}, time).SetEase(engine::tween::Ease::InSine);
  if (action) move.OnComplete(std::move(action));
}

void BoxScrew::CloseBox(float x, float y, float time, std::function<void()> action) {
  newPos = {x, y};
  timeMove = time;
  callBackMove = std::move(action);

  const engine::Ref<BoxScrew> self(this);
  auto lidOn = [self] {
    if (!self) return;
    if (auto* player = self->animator.get()) {
      player->setEnabled(true);
      player->SetAnimation(0, kCloseAnimation, false);
    }
    if (SoundController::instance) SoundController::instance->PlaySound(ConstNameSound::close_box, kCloseBoxVolume);
    self->Invoke("CloseBox", kCloseAnimationTime, [self] {
      if (!self) return;
      if (auto* player = self->animator.get()) player->setEnabled(false);
      self->transform().setLocalScale(engine::Vec3::One());
      // Runs about 0.18 + 0.35 = 0.53 s after CloseBox and before the slide starts, so the queue
      // moves on while this box is leaving.
      if (self->callBackMove) self->callBackMove();
      self->MoveTo(self->newPos.x, self->newPos.y, self->timeMove, nullptr);
    });
  };

  auto* lid = boxCover.get();
  auto* rest = posBoxCover.get();
  if (!lid || !rest) {
    // Without a lid or a resting point the same time passes, so the sequence keeps its length.
    Invoke("CloseBoxLid", kLidTime, std::move(lidOn));
    return;
  }
  lid->SetActive(true);
  engine::tween::Move(lid->transform(), rest->position(), kLidTime)
      .SetEase(engine::tween::Ease::InSine)
      .OnComplete(std::move(lidOn));
}

void BoxScrew::SetSpriteSlot(int slotIndex, int spriteIndex) {
  // Negative values are rejected before the casts, which would turn them into huge indices.
  if (slotIndex < 0 || spriteIndex < 0) return;
  const auto slot = static_cast<std::size_t>(slotIndex);
  const auto sprite = static_cast<std::size_t>(spriteIndex);
  if (slot >= slotScrews.size() || sprite >= spriteSlot.size() || !slotScrews[slot]) return;
  if (auto* icon = slotScrews[slot]->spriteRenderer.get()) icon->setShape(spriteSlot[sprite]);
}

}  // namespace boltbox
