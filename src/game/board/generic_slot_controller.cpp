/*
 * Keeps a row of screw slots centred on the spot where it was placed while more of its slot
 * objects come into use. Start collects the slot objects and lists the active ones in slotScrews;
 * the queries read that list, and Open appends to it as it switches a slot on. BonusSlot opens one
 * slot per call, and BonusSlotKeepPlay opens held-back ones after a delay. Because Open makes the
 * row slide, LateUpdate draws landed screws back onto their moving slots.
 */
#include "game/board/generic_slot_controller.h"

#include <algorithm>
#include <cmath>

#include "game/board/screw.h"
#include "game/board/slot_screw.h"
#include "game/gameplay/board_host.h"
#include "game/state/event_dispatcher.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/tween/shortcuts.h"

namespace boltbox {

namespace {

constexpr float kShowUiDelay = 0.4f;
constexpr float kOpenKeepPlaySlotsDelay = 0.5f;
constexpr float kZoomScale = 1.35f;
constexpr float kZoomInTime = 0.225f;
constexpr float kZoomOutTime = 0.125f;
// How fast a screw that landed where its slot was catches up with the sliding slot, per second.
constexpr float kSettleRate = 14;

void PlayZoom(SlotScrew& slot) {
  auto& t = slot.transform();
  const float z = t.localScale().z;
  engine::tween::CreateSequence(&slot.gameObject())
      .Append(engine::tween::Scale(t, {kZoomScale, kZoomScale, z}, kZoomInTime).SetEase(engine::tween::Ease::OutCirc))
      .Append(engine::tween::Scale(t, {1, 1, z}, kZoomOutTime).SetEase(engine::tween::Ease::InSine));
}

}  // namespace

void GenericSlotController::Awake() { instance = this; }

void GenericSlotController::OnDestroy() {
  // Another controller may have taken instance over by now, so it is cleared only while it still
  // points here.
  if (instance == this) instance = nullptr;
}

void GenericSlotController::Start() {
  if (allGenericSlot.empty()) {
    for (std::size_t i = 0; i < transform().childCount(); ++i)
      if (auto* slot = transform().GetChild(i)->gameObject().GetComponent<SlotScrew>()) allGenericSlot.emplace_back(slot);
  }
  slotScrews.clear();
  for (const auto& slot : allGenericSlot)
    if (slot && slot->gameObject().activeSelf()) slotScrews.push_back(slot);

  const auto* gamePlay = BoardHost::instance;
  if (gamePlay && gamePlay->posGenericSlot) transform().setPosition({0, gamePlay->posGenericSlot->position().y, 0});
  // Read after the row has moved to the marker, because CentredX measures from this x from now on.
  // Centre(0) then applies the first offset without a tween.
  placedX_ = transform().position().x;
  Centre(0);

  RegisterListener(this, EventID::PowerUpHole, &GenericSlotController::BonusSlot);
}

// Takes the midpoint of the leftmost and rightmost open slots, scaled because slot positions are
// local to the row. With slots at -2, -1, 0 and 1, a scale of 1 and placedX_ at 0, the midpoint is
// -0.5 and the row goes to 0.5. With no open slot the result is placedX_.
float GenericSlotController::CentredX() const {
  bool any = false;
  float left = 0, right = 0;
  for (const auto& slot : slotScrews) {
    if (!slot) continue;
    const float x = slot->transform().localPosition().x;
    left = any ? std::min(left, x) : x;
    right = any ? std::max(right, x) : x;
    any = true;
  }
  return placedX_ - (any ? (left + right) / 2 * transform().localScale().x : 0);
}

void GenericSlotController::Centre(float time) {
  engine::Vec3 target = transform().position();
  target.x = CentredX();
  if (time <= 0) {
    transform().setPosition(target);
    return;
  }
  // A slide under way gives way to the one that knows of every open slot.
  engine::tween::Kill(&gameObject());
  engine::tween::Move(transform(), target, time).SetEase(engine::tween::Ease::OutSine);
}

void GenericSlotController::Open(SlotScrew& slot) {
  slot.gameObject().SetActive(true);
  slotScrews.emplace_back(&slot);
  PlayZoom(slot);
  Centre(kCentreTime);
}

void GenericSlotController::LateUpdate() {
  // A screw aims at where its slot was when it set off; once it has landed it follows the slot.
  const float keep = std::exp(-kSettleRate * engine().time().deltaTime);
  for (const auto& slot : slotScrews) {
    Screw* screw = slot ? slot->screw.get() : nullptr;
    if (!screw || screw->transform().parent() != &slot->transform()) continue;
    engine::Vec3 local = screw->transform().localPosition();
    if (std::abs(local.x) < 1e-4f && std::abs(local.y) < 1e-4f) continue;
    local.x *= keep;
    local.y *= keep;
    screw->transform().setLocalPosition(local);
  }
}

// Tests deposit where CheckFullSlot tests filled, so a slot with deposit set but not yet filled is
// no longer handed out, yet the row does not count as full.
SlotScrew* GenericSlotController::GetSlot() const {
  for (const auto& slot : slotScrews)
    if (slot && !slot->deposit) return slot.get();
  return nullptr;
}

bool GenericSlotController::CheckFullSlot() const {
  for (const auto& slot : slotScrews)
    if (slot && !slot->filled) return false;
  return true;
}

std::vector<SlotScrew*> GenericSlotController::GetSlotHasScrew(ColorScrew colorBox, ColorScrew colorBoxBonus) const {
  std::vector<SlotScrew*> found;
  for (const auto& slot : slotScrews) {
    if (!slot || !slot->deposit || !slot->filled || !slot->screw) continue;
    const ColorScrew color = slot->screw->colorScrew;
    if (color == colorBox || (colorBoxBonus != ColorScrew::none && color == colorBoxBonus)) found.push_back(slot.get());
  }
  return found;
}

std::vector<Screw*> GenericSlotController::GetAllScrew() const {
  std::vector<Screw*> screws;
  for (const auto& slot : slotScrews)
    if (slot && slot->screw) screws.push_back(slot->screw.get());
  return screws;
}

bool GenericSlotController::CheckKeepPlay() const {
  // The casts come before the subtraction because an unsigned difference below zero would wrap to
  // a huge value and pass the test.
  return static_cast<int>(allGenericSlot.size()) - static_cast<int>(slotScrews.size()) > 1;
}

void GenericSlotController::BonusSlot() {
  const auto total = allGenericSlot.size();
  // With 9 slot objects and 5 open, one opens and the call returns, as 6 + 2 is still below 9.
  // With 8 objects the same step reaches the limit and the event is posted; with 7 nothing opens
  // and the event is posted at once.
  if (slotScrews.size() + 2 < total) {
    for (const auto& slot : allGenericSlot) {
      if (!slot || slot->gameObject().activeSelf()) continue;
      Open(*slot);
      break;
    }
    // Two slot objects always stay in reserve for keep play.
    if (slotScrews.size() + 2 < total) return;
  }
  PostEvent(this, EventID::AllSlotGenericIsActive);
}

void GenericSlotController::BonusSlotKeepPlay() {
  // The two delays run one after the other: the UI is switched on after 0.4 seconds and the slots
  // open at 0.9.
  Invoke("BonusSlotKeepPlay", kShowUiDelay, [this] {
    if (auto* host = BoardHost::instance) host->SetStatusUiGamePLay(true);
    Invoke("OpenKeepPlaySlots", kOpenKeepPlaySlotsDelay, [this] {
      int opened = 0;
      for (const auto& slot : allGenericSlot) {
        if (opened == kReserveForKeepPlay) break;
        if (!slot || slot->gameObject().activeSelf()) continue;
        Open(*slot);
        ++opened;
      }
      if (slotScrews.size() + 2 >= allGenericSlot.size()) PostEvent(this, EventID::AllSlotGenericIsActive);
    });
  });
}

}  // namespace boltbox
