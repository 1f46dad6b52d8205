#include "game/board/generic_slot_controller.h"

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

  RegisterListener(this, EventID::PowerUpHole, &GenericSlotController::BonusSlot);
}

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
  return static_cast<int>(allGenericSlot.size()) - static_cast<int>(slotScrews.size()) > 1;
}

void GenericSlotController::BonusSlot() {
  const auto total = allGenericSlot.size();
  if (slotScrews.size() + 2 < total) {
    for (const auto& slot : allGenericSlot) {
      if (!slot || slot->gameObject().activeSelf()) continue;
      slot->gameObject().SetActive(true);
      slotScrews.push_back(slot);
      PlayZoom(*slot);
      break;
    }
    // Two slot objects always stay in reserve for keep play.
    if (slotScrews.size() + 2 < total) return;
  }
  PostEvent(this, EventID::AllSlotGenericIsActive);
}

void GenericSlotController::BonusSlotKeepPlay() {
  Invoke("BonusSlotKeepPlay", kShowUiDelay, [this] {
    if (auto* host = BoardHost::instance) host->SetStatusUiGamePLay(true);
    Invoke("OpenKeepPlaySlots", kOpenKeepPlaySlotsDelay, [this] {
      int opened = 0;
      for (const auto& slot : allGenericSlot) {
        if (opened == kReserveForKeepPlay) break;
        if (!slot || slot->gameObject().activeSelf()) continue;
        slot->gameObject().SetActive(true);
        slotScrews.push_back(slot);
        PlayZoom(*slot);
        ++opened;
      }
      if (slotScrews.size() + 2 >= allGenericSlot.size()) PostEvent(this, EventID::AllSlotGenericIsActive);
    });
  });
}

}  // namespace boltbox
