/*
 * Turns presses into screw moves and judges after each arrival whether the level is lost. A press
 * passes the gates in Update and picks one collider, which either breaks a plate in hammer mode or
 * sends a screw to a slot. The slot is marked before the move starts; the arrival callback fills
 * it, may send the screw on from the holding row to the open box, and then looks for a loss. The
 * dispatcher's events switch gameRun and focusClick, while typeLose has to be set before GameOver
 * because that is the value posted.
 */
#include "game/gameplay/level_controller.h"

#include <exception>
#include <string_view>

#include "game/audio/const_name_sound.h"
#include "game/audio/sound_controller.h"
#include "game/board/board_trace.h"
#include "game/board/box_controller.h"
#include "game/board/box_screw.h"
#include "game/board/const_tag.h"
#include "game/board/generic_slot_controller.h"
#include "game/board/panels.h"
#include "game/board/screw.h"
#include "game/board/slot_screw.h"
#include "game/gameplay/board_host.h"
#include "game/state/event_dispatcher.h"
#include "game/state/helper.h"
#include "game/state/user_data.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world2d.h"
#include "platform/render/camera.h"

namespace boltbox {

namespace {

constexpr float kDoorSoundVolume = 0.65f;

std::string_view LoseName(TypeLose type) {
  switch (type) {
    case TypeLose::normal: return "normal";
    case TypeLose::ice: return "ice";
    case TypeLose::door: return "door";
    case TypeLose::streak: return "streak";
  }
  return "normal";
}

}  // namespace

void LevelController::Awake() {
  instance = this;
  // Overwrites any value set before activation, so a different time has to be assigned after
  // Awake.
  timeScrewMoveToBox = 0.105f;
}

void LevelController::Start() {
  // GameOver posts this same event, so a loss found here closes the level's own input through the
  // dispatcher.
  RegisterListener(this, EventID::LevelLose,
                   EventCallback::Make(this, "LevelLose", [this](const std::any&) { gameRun = false; }));
  RegisterListener(this, EventID::KeepPLay,
                   EventCallback::Make(this, "KeepPLay", [this](const std::any&) { gameRun = true; }));
  RegisterListener(this, EventID::PowerUpHammer, EventCallback::Make(this, "PowerUpHammer", [this](const std::any& p) {
                     // The pointer form of any_cast gives null for another payload type instead of
                     // throwing, which leaves the mode unchanged.
                     if (const auto* focus = std::any_cast<FocusClick>(&p)) focusClick = *focus;
                   }));

  // The remove-ads offer may come first; its popup then announces the hard level when it closes.
  if (Helper::instance) {
    // Called for every level, hard or not, so it must stay outside the levelHard test.
    const bool removeAdsFirst = Helper::instance->ShowRemoveAdsAfterInter();
    if (levelHard && removeAdsFirst)
      Helper::instance->showLevelHardAfterCloseRemoveAds = true;
    else if (levelHard)
      PostEvent(this, EventID::LevelHard);
  } else if (levelHard) {
    PostEvent(this, EventID::LevelHard);
  }
}

void LevelController::OnDestroy() {
  if (auto* bus = EventDispatcher::Current()) {
    // Each callback is rebuilt with the owner and name used in Start but an empty function, so
    // both sets of names must stay in step.
    bus->RemoveListener(EventID::LevelLose, EventCallback::Make(this, "LevelLose", {}));
    bus->RemoveListener(EventID::KeepPLay, EventCallback::Make(this, "KeepPLay", {}));
    bus->RemoveListener(EventID::PowerUpHammer, EventCallback::Make(this, "PowerUpHammer", {}));
  }
  // Another level may have taken over instance before this one is destroyed; its entry must
  // survive.
  if (instance == this) instance = nullptr;
}

void LevelController::Update() {
  if (!engine::Input::Of(engine()).GetMouseButtonDown(0)) return;
  if (!gameRun) return;
  // A missing Helper or BoardHost lets the press through; each can refuse it only while it exists.
  if (Helper::instance && !Helper::instance->CheckClickScrew()) return;
  if (BoardHost::instance && !BoardHost::instance->CheckClickScrew()) return;
  if (!camMain) return;

  const engine::Vec2 pointer = engine::Input::Of(engine()).mousePosition();
  const engine::Vec3 world = camMain->ScreenToWorldPoint({pointer.x, pointer.y, 0});
  const engine::Vec2 point{world.x, world.y};
  // The circle forgives a near miss, but only the one collider returned is considered by the tag
  // tests below.
  engine::Collider2D* hit = engine::PhysicsWorld2D::Of(engine()).OverlapCircle(point, kTapRadius);
  if (!hit) return;
  engine::GameObject& hitObject = hit->gameObject();

  if (focusClick == FocusClick::panel) {
    // A press on anything but a plate leaves hammer mode on, so the player can aim again.
    if (!hitObject.CompareTag(ConstTag::Panel)) return;
    auto* plate = hitObject.GetComponentInParent<Panels>();
    if (!plate) return;
    focusClick = FocusClick::screw;
    PostEvent(this, EventID::SetStatusBtHammer, false);
    PostEvent(this, EventID::DeActiveRbScrew, true);
    plate->ActionBroken(point);
    return;
  }

  if (!hitObject.CompareTag(ConstTag::Screw)) return;
  auto* screw = hitObject.GetComponent<Screw>();
  if (!screw) return;

  const auto refuse = [&](std::string_view reason) {
    BoardTrace::Emit(engine(), "tap", {{"screw", hitObject.name()}, {"accepted", false}, {"reason", reason}});
  };
  SlotScrew* slot = FindSlotScrew(*screw);
  // The slot is looked up first, so a covered screw with nowhere to go is traced as no_slot, not
  // as covered.
  if (!slot) return refuse("no_slot");
  if (!screw->CheckOut()) return refuse("covered");
  if (!screw->isReady) return refuse("not_ready");
  BoardTrace::Emit(engine(), "tap", {{"screw", hitObject.name()}, {"accepted", true}});

  // Marks the slot before ice, doors and the move run; SetFilled follows only when the screw
  // arrives.
  slot->deposit = true;
  // An exception in this step is logged and the move still starts, so the marked slot does not
  // stay without its screw. A roped screw refused by CheckMoveAllScrew changes no ice or doors.
  try {
    if (!screw->HasRope()) {
      ChangeStatusDoor(*screw);
      BreakAllIce();
    } else if (screw->CheckMoveAllScrew()) {
      BreakAllIce();
      ChangeStatusDoor(*screw);
    }
  } catch (const std::exception&) {
    engine::LogError("error check rope");
  }

  SendScrew(*slot, *screw, TimeScrewMovement, true);
}

void LevelController::SendScrew(SlotScrew& slot, Screw& screw, float time, bool playSound) {
  // The callback runs later, so it captures Refs by value instead of the reference parameters.
  engine::Ref<LevelController> self(this);
  engine::Ref<SlotScrew> slotRef(&slot);
  engine::Ref<Screw> screwRef(&screw);
  screw.SetNewPos(
      &slot, time, playSound,
      [self, slotRef, screwRef] {
        if (self) self->CallBackScrewMovementScrew(slotRef.get(), screwRef.get());
      },
      nullptr);
}

SlotScrew* LevelController::FindSlotScrew(Screw& screw) const {
  // A slot in a box wins; the holding row is asked only when the boxes offer none.
  if (boxController)
    if (SlotScrew* slot = boxController->GetSlot(&screw)) return slot;
  if (genericSlotController) return genericSlotController->GetSlot();
  return nullptr;
}

void LevelController::CallBackScrewMovementScrew(SlotScrew* slot, Screw* screw) {
  if (!slot || !screw) return;
  // Must come before the checks below, which ask whether the box or the row is full.
  slot->SetFilled();
  BoardTrace::Emit(engine(), "arrive",
                   {{"screw", screw->gameObject().name()}, {"slot", slot->slotInBox ? "box" : "holding"}});

  if (!slot->slotInBox) {
    if (boxController) {
      // The open box may have changed while the screw was flying, so a box slot is sought again on
      // landing. ResetData then clears the holding slot before CheckGameOver counts the row.
      SlotScrew* boxSlot = boxController->GetSlot(screw);
      BoxScrew* current = boxController->currentBox.get();
      if (current && current->colorScrew() == screw->colorScrew && boxSlot) {
        boxSlot->deposit = true;
        SendScrew(*boxSlot, *screw, timeScrewMoveToBox, false);
        slot->ResetData();
      }
    }
    CheckGameOver();
  } else if (boxController && boxController->CheckFullSlot()) {
    boxController->NextBox();
  }

  if (CheckAllScrewNotReadly()) {
    // Set before the loss is posted, so listeners can already read it.
    dontShowKeepPlay = true;
    GameOver();
  }
}

void LevelController::BreakAllIce() {
  for (const auto& screw : screwIce)
    if (screw) screw->IceBreak();
}

void LevelController::ChangeStatusDoor(Screw& tapped) {
  for (const auto& screw : screwDoor)
    if (screw && screw.get() != &tapped) screw->ChangeStatusDoor();
  PLaySoundDoor(tapped);
}

void LevelController::PLaySoundDoor(Screw& tapped) {
  // One door sound per tap, however many doors toggled.
  for (const auto& screw : screwDoor) {
    if (!screw || screw.get() == &tapped || !screw->HasDoor() || !screw->CheckOut()) continue;
    if (SoundController::instance) SoundController::instance->PlaySound(ConstNameSound::door_open, kDoorSoundVolume);
    // Leaves after the first matching door even when there is no SoundController.
    return;
  }
}

void LevelController::CheckGameOver() {
  if (!genericSlotController || !genericSlotController->CheckFullSlot()) return;
  // A full row is not yet a loss while the boxes are still moving.
  if (boxController && boxController->WaitBoxMoveComplete()) return;
  typeLose = UserData::WinStreak() > 0 ? TypeLose::streak : TypeLose::normal;
  GameOver();
}

bool LevelController::CheckAllScrewNotReadly() {
  if (transform().childCount() <= kBoardChild) return false;
  const auto screws = transform().GetChild(kBoardChild)->gameObject().GetComponentsInChildren<Screw>();
  // Without this, a cleared board would pass the loop untouched and be reported as a loss.
  if (screws.empty()) return false;
  int doorCount = 0;
  int iceCount = 0;
  for (const Screw* screw : screws) {
    // A screw held by a chain or about to be pulled by its rope is not locked for good.
    if (screw->isReady || (!screw->HasDoor() && !screw->HasIce())) return false;
    if (screw->HasDoor())
      ++doorCount;
    else
      ++iceCount;
  }
  // A screw with both counts as a door, and a tie goes to doors: 1 door and 3 ice give ice, 2 and
  // 2 give door.
  typeLose = doorCount < iceCount ? TypeLose::ice : TypeLose::door;
  return true;
}

void LevelController::GameOver() {
  BoardTrace::Emit(engine(), "lose", {{"reason", LoseName(typeLose)}});
  PostEvent(this, EventID::LevelLose, typeLose);
}

void LevelController::ViewInHome() {
  for (std::size_t i = 0; i < 2 && i < transform().childCount(); ++i) transform().GetChild(i)->gameObject().SetActive(false);
  setEnabled(false);
}

}  // namespace boltbox
