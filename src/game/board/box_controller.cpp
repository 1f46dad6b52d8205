/*
 * Drives the box queue through delayed callbacks that hold Refs and check them before use. Start
 * sets up points and listeners, then PlaceFirstBoxes opens box 0. From then on the screw arrival
 * that completes the open box calls NextBox, which closes it and lets AdvanceQueue bring in the
 * following one. That box calls FindScrewAlready when it arrives, and the arrivals this causes can
 * complete it in turn. indexBoxSlected moves on only after the closing animation, while an empty
 * currentBox marks the gap between two open boxes.
 */
#include "game/board/box_controller.h"

#include <functional>
#include <string>
#include <string_view>

#include "game/board/board_trace.h"
#include "game/board/box_screw.h"
#include "game/board/generic_slot_controller.h"
#include "game/board/screw.h"
#include "game/board/slot_screw.h"
#include "game/gameplay/board_host.h"
#include "game/state/event_dispatcher.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace boltbox {

namespace {

constexpr float kSingleCloseTimeFactor = 1.35f;
constexpr float kPairFirstCloseTimeFactor = 1.25f;
constexpr float kPairSecondCloseTimeFactor = 1.35f;
constexpr float kToolBoxMoveDivisor = 1.5f;

// Null for an index outside the queue as well as for an empty reference, so callers can ask for
// the box after the last one.
BoxScrew* BoxAt(const BoxController& queue, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= queue.boxs.size()) return nullptr;
  return queue.boxs[static_cast<std::size_t>(index)].get();
}

// A queue point as a position in the box's parent space, so boxes and points may hang under
// differently placed groups.
engine::Vec2 TargetFor(const BoxScrew& box, const engine::Ref<engine::Transform>& point) {
  // Without a point the target is the box's own position, so the box stays where it is.
  if (!point) return box.transform().localPosition().xy();
  const engine::Vec3 world = point->position();
  const auto* parent = box.transform().parent();
  return (parent ? parent->InverseTransformPoint(world) : world).xy();
}

void MoveBox(BoxScrew& box, const engine::Ref<engine::Transform>& point, float time, std::function<void()> action) {
  const engine::Vec2 target = TargetFor(box, point);
  box.MoveTo(target.x, target.y, time, std::move(action));
}

void EmitBox(const BoxController& queue, std::string_view event, int index) {
  const auto* box = BoxAt(queue, index);
  if (!box) return;
  BoardTrace::Emit(queue.engine(), event, {{"box", index}, {"color", std::string(ToName(box->color))}});
}

// Brings box `index` to the open position; it opens on arrival and pulls the screws waiting for it.
void BringToCentre(BoxController& queue, int index) {
  auto* box = BoxAt(queue, index);
  if (!box) return;
  const engine::Ref<BoxController> self(&queue);
  const engine::Ref<BoxScrew> arriving(box);
  const auto& centre = queue.posSingle.at(static_cast<std::size_t>(queue.indexPosSingleCenter));
  MoveBox(*box, centre, queue.timeMoveBox, [self, arriving, index] {
    if (!self || !arriving) return;
    // Assigned only on arrival: until then currentBox is empty and GetSlot returns null for the
    // box still sliding in.
    self->currentBox = arriving;
    EmitBox(*self, "box_open", index);
    self->FindScrewAlready();
  });
}

// After the closing animation of the box (or pair) leaving: the next box comes in, or the level is
// won while the last box still stands in place.
void AdvanceQueue(BoxController& queue, int closedCount) {
  // With 5 boxes and index 1, closing one box brings box 2 to the centre and box 3 on deck, and
  // the index becomes 2. Closing a pair at index 3 gives next = 5, so the level is won.
  const int next = queue.indexBoxSlected + closedCount;
  if (next < queue.countBox)
    BringToCentre(queue, next);
  else
    PostEvent(&queue, EventID::LevelWin);
  if (next + 1 < queue.countBox) {
    if (auto* onDeck = BoxAt(queue, next + 1)) MoveBox(*onDeck, queue.posSingle.at(1), queue.timeMoveBox, nullptr);
  }
  queue.indexBoxSlected += closedCount;
}

void CloseTowards(BoxController& queue, int index, const engine::Ref<engine::Transform>& exit, float time,
                  std::function<void()> afterAnimation) {
  auto* box = BoxAt(queue, index);
  if (!box) return;
  EmitBox(queue, "box_close", index);
  const engine::Vec2 target = TargetFor(*box, exit);
  box->CloseBox(target.x, target.y, time, std::move(afterAnimation));
}

}  // namespace

void BoxController::Start() {
  // Overwrites any value set before Start.
  timeMoveToBox = 0.105f;

  const auto* gamePlay = BoardHost::instance;
  if (gamePlay && gamePlay->posBox) {
    // The points take the height of posBox and keep their x. This has to come before the boxes are
    // put at the first point, because that step reads its corrected position.
    const float y = gamePlay->posBox->position().y;
    for (auto* points : {&posSingle, &posMultiple}) {
      for (const auto& point : *points)
        if (point) point->setPosition({point->position().x, y, 0});
    }
  }
  if (!posSingle.empty() && posSingle.front()) {
    const engine::Vec3 waiting = posSingle.front()->position();
    for (const auto& box : boxs)
      if (box) box->transform().setPosition(waiting);
  }

  RegisterListener(this, EventID::LevelLose, &BoxController::OnLevelLose);
  RegisterListener(this, EventID::KeepPLay, &BoxController::OnKeepPlay);
  RegisterListener(this, EventID::PowerUpToolBox, &BoxController::BonusToolBox);

  Invoke("PlaceFirstBoxes", kPlaceFirstBoxesDelay, [this] { PlaceFirstBoxes(); });
}

void BoxController::PlaceFirstBoxes() {
  // countBox has its default of 0 until this runs, so NextBox and BonusToolBox return early during
  // the start delay.
  countBox = static_cast<int>(boxs.size());
  auto* first = BoxAt(*this, 0);
  if (!first) return;
  MoveBox(*first, posSingle.at(static_cast<std::size_t>(indexPosSingleCenter)), timeMoveBox, nullptr);
  if (auto* onDeck = BoxAt(*this, 1)) MoveBox(*onDeck, posSingle.at(1), timeMoveBox, nullptr);
  // Unlike later boxes, the first one is current while it is still sliding in, so GetSlot already
  // offers its slots.
  currentBox = first;
  indexBoxSlected = 0;
  EmitBox(*this, "box_open", 0);
}

SlotScrew* BoxController::GetSlot(const Screw* screw) const {
  if (!screw) return nullptr;
  SlotScrew* slot = nullptr;
  if (useBonusBox) {
    // The current box answers for its colour even when full: a same-coloured second box waits.
    if (currentBox && currentBox->color == screw->colorScrew)
      slot = currentBox->GetSlot(screw);
    else if (boxBonus && boxBonus->color == screw->colorScrew)
      slot = boxBonus->GetSlot(screw);
  } else if (currentBox) {
    slot = currentBox->GetSlot(screw);
  }
  // After a loss no slot is handed out until OnKeepPlay clears the flag.
  return lose ? nullptr : slot;
}

bool BoxController::CheckFullSlot() const {
  // An empty currentBox counts as not full. NextBox empties it before closing, so a later arrival
  // cannot start the same closing twice.
  const bool currentFull = currentBox && currentBox->CheckFullSlot();
  if (!useBonusBox) return currentFull;
  return currentFull && boxBonus && boxBonus->CheckFullSlot();
}

void BoxController::NextBox() {
  if (lose || indexBoxSlected >= countBox) return;
  const engine::Ref<BoxController> self(this);
  if (!useBonusBox) {
    currentBox = nullptr;
    CloseTowards(*this, indexBoxSlected, posSingle.back(), timeMoveBox * kSingleCloseTimeFactor, [self] {
      if (self) AdvanceQueue(*self, 1);
    });
    return;
  }
  PostEvent(this, EventID::SetStatusBtToolBox, true);
  currentBox = nullptr;
  // Only this callback advances the queue, by two; the second box's callback just ends pair mode.
  CloseTowards(*this, indexBoxSlected, posMultiple.back(), timeMoveBox * kPairFirstCloseTimeFactor, [self] {
    if (self) AdvanceQueue(*self, 2);
  });
  boxBonus = nullptr;
  CloseTowards(*this, indexBoxSlected + 1, posMultiple.at(posMultiple.size() - 2),
               timeMoveBox * kPairSecondCloseTimeFactor, [self] {
                 if (self) self->useBonusBox = false;
               });
}

// Tells whether the next box has a screw of its colour waiting while the open box can take no
// more. The open box is tested for reserved slots, so screws may still be flying to it; having no
// open box also passes that test.
bool BoxController::WaitBoxMoveComplete() const {
  const auto* next = BoxAt(*this, indexBoxSlected + 1);
  if (!next) return false;
  if (currentBox && !currentBox->CheckDepositSlot()) return false;
  if (!genericSlot) return false;
  for (const auto* screw : genericSlot->GetAllScrew())
    if (screw->colorScrew == next->color) return true;
  return false;
}

void BoxController::FindScrewAlready() {
  if (lose || !currentBox || !genericSlot) return;
  const bool pair = useBonusBox && boxBonus;
  const ColorScrew second = pair ? boxBonus->color : ColorScrew::none;
  // One screw per slot at most: two boxes of 3 slots give a cap of 6. A held screw without a
  // matching slot is skipped and does not count towards it.
  const int cap = currentBox->GetMaxSlot() + (pair ? boxBonus->GetMaxSlot() : 0);

  int moved = 0;
  const engine::Ref<BoxController> self(this);
  for (auto* held : genericSlot->GetSlotHasScrew(currentBox->color, second)) {
    if (moved >= cap) break;
    auto* screw = held->screw.get();
    auto* slot = GetSlot(screw);
    if (!slot) continue;
    // Reserved before the flight starts, so the next GetSlot in this loop picks another slot.
    slot->deposit = true;
    const engine::Ref<SlotScrew> target(slot);
    const engine::Ref<Screw> flying(screw);
    screw->SetNewPos(slot, timeMoveToBox, false, [self, target, flying] {
      if (!target) return;
      target->SetFilled();
      if (flying) BoardTrace::Emit(target->engine(), "arrive", {{"screw", flying->gameObject().name()}, {"slot", "box"}});
      // Closing waits for screws to land, not just for slots to be reserved. During a loss NextBox
      // returns early, and the full box stays until OnKeepPlay.
      if (self && self->CheckFullSlot()) self->NextBox();
    }, nullptr);
    held->ResetData();
    ++moved;
  }
}

void BoxController::BonusToolBox() {
  if (useBonusBox || indexBoxSlected + 1 >= countBox) return;
  auto* second = BoxAt(*this, indexBoxSlected + 1);
  if (!second) return;
  // Set before the move, so GetSlot accepts the second box's colour at once; screws already in the
  // holding row are pulled only when the box arrives.
  useBonusBox = true;
  boxBonus = second;
  EmitBox(*this, "box_open", indexBoxSlected + 1);

  const float time = timeMoveBox / kToolBoxMoveDivisor;
  if (auto* first = BoxAt(*this, indexBoxSlected)) MoveBox(*first, posMultiple.at(1), time, nullptr);
  const engine::Ref<BoxController> self(this);
  MoveBox(*second, posMultiple.at(0), time, [self] {
    if (self) self->FindScrewAlready();
  });
}

void BoxController::OnLevelLose(const std::any& /*payload*/) { lose = true; }

void BoxController::OnKeepPlay() {
  // Cleared first, because NextBox and FindScrewAlready do nothing while it is set. If a box
  // filled up during the loss, NextBox empties currentBox and the FindScrewAlready after it
  // returns at once; the next box pulls its screws on arrival.
  lose = false;
  if (CheckFullSlot()) NextBox();
  FindScrewAlready();
}

}  // namespace boltbox
