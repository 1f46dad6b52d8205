/*
 * Ties two screws together and draws the line between its two tips until it snaps. Start hangs the
 * tips on the screws and registers the rope with both, which makes their moves consult it. A
 * tapped screw first calls GetStatusMoveConnect; if the partner is free, MoveEndScrew later sends
 * the partner off as well, and the end of that flight calls BreakTip. The snapped_ flag separates
 * the two drawing states: one line redrawn each frame, or a fixed tail on each tip.
 */
#include "game/board/rope.h"

#include <algorithm>

#include "game/board/board_trace.h"
#include "game/board/end_tip.h"
#include "game/board/obstacle_sorting.h"
#include "game/board/screw.h"
#include "game/board/screw_attachment.h"
#include "game/board/slot_screw.h"
#include "game/gameplay/level_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/hinge_joint2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/shape_renderer.h"

namespace boltbox {

namespace {

void Release(engine::GameObject* object) {
  if (!object) return;
  if (auto* hinge = object->GetComponent<engine::HingeJoint2D>()) hinge->setEnabled(false);
}

// The body has to be dynamic before the force is added, or the force would not move it.
void Launch(engine::GameObject* tip, engine::Vec2 force) {
  if (!tip) return;
  if (auto* body = tip->GetComponent<engine::Rigidbody2D>()) {
    body->setBodyType(engine::RigidbodyType2D::Dynamic);
    body->AddForce(force);
  }
}

}  // namespace

void Rope::Awake() {
  startTip = FindChildNamed(gameObject(), nameStartTip);
  endTip = FindChildNamed(gameObject(), nameEndTip);
  spriteRender = gameObject().GetComponent<engine::ShapeRenderer>();
  // The rest length is measured here, so both screws must be assigned before Awake; otherwise it
  // stays 0.
  if (startScrew && endScrew)
    distanceDefault = engine::Vec3::Distance(startScrew->transform().position(), endScrew->transform().position());
}

void Rope::Start() {
  // Screws 3 apart at rest give a limit of 4, the distance from its partner at which a tapped
  // screw turns back.
  distanceScrew = distanceDefault + kSlack;
  if (!startScrew || !endScrew) return;
  AttachToScrew(startTip.get(), startScrew.get());
  // An existing hinge on the end screw is reused, and one is added only when there is none.
  auto* hinge = endScrew->gameObject().GetComponent<engine::HingeJoint2D>();
  if (!hinge) hinge = endScrew->gameObject().AddComponent<engine::HingeJoint2D>();
  if (endTip) hinge->setConnectedBody(endTip->GetComponent<engine::Rigidbody2D>());
  AttachToScrew(endTip.get(), endScrew.get());
  if (endTip)
    if (auto* pin = endTip->GetComponent<EndTip>()) {
      auto& screwObject = endScrew->gameObject();
      pin->tipFollow = screwObject.children().empty() ? &screwObject : screwObject.children().front().get();
    }
  // Everything is drawn one step below the start screw. The tips now hang under the screws, so
  // they get their own calls. The layer and order are those Screw::Awake read, so that must have
  // run first.
  SortRenderers(gameObject(), startScrew->SortingLayer(), startScrew->OrderLayer() - 1);
  for (engine::GameObject* tip : {startTip.get(), endTip.get()})
    if (tip) SortRenderers(*tip, startScrew->SortingLayer(), startScrew->OrderLayer() - 1);
  startScrew->SetDataRopeConnect(this);
  endScrew->SetDataRopeConnect(this);
}

void Rope::LateUpdate() {
  // After the snap this must stop, or it would refill the line that TrailEnds emptied.
  if (snapped_ || !spriteRender || !startTip || !endTip) return;
  // The shape's points are relative to the rope's own transform, hence the conversion from world
  // positions.
  const engine::Vec3 a = transform().InverseTransformPoint(startTip->transform().position());
  const engine::Vec3 b = transform().InverseTransformPoint(endTip->transform().position());
  spriteRender->setShape(engine::PolylineShape{{{a.x, a.y}, {b.x, b.y}}, kRopeWidth, false});
}

// Changes state even when it returns false: the tapped screw is the start from now on, and the
// caller relies on endScrew being the partner. The tips are not exchanged; they stay on the screws
// they were hung on. The tapped screw must be one of the two.
bool Rope::GetStatusMoveConnect(Screw& tapped) {
  if (startScrew.get() != &tapped) {
    endScrew = startScrew;
    startScrew = &tapped;
  }
  Screw* partner = endScrew.get();
  if (!partner || !partner->CheckOut()) return false;
  partner->isReady = false;
  return true;
}

void Rope::MoveEndScrew() {
  // Set before the partner moves, because it makes HasRope false for both screws. The partner's
  // SetNewPos then takes the plain route instead of asking the rope again.
  stopActionMoventConnect = true;
  Screw* partner = endScrew.get();
  if (!partner) return;
  LevelController* level = LevelController::instance;
  SlotScrew* slot = level ? level->FindSlotScrew(*partner) : nullptr;
  // With no slot for it, the partner stays on the board without its rope. Its readiness, cleared
  // by GetStatusMoveConnect, is worked out again, and the rope snaps shortly after.
  if (!slot) {
    partner->ropeConnect = nullptr;
    partner->isReady = partner->CheckOut();
    Invoke("snap", kSnapWithoutSlotDelay, [this] { BreakTip(); });
    return;
  }
  // Marks the slot as taken for the whole flight; slot->screw is filled in only once the screw has
  // been screwed in.
  slot->deposit = true;
  engine::Ref<LevelController> levelRef(level);
  engine::Ref<SlotScrew> slotRef(slot);
  engine::Ref<Screw> partnerRef(partner);
  engine::Ref<Rope> self(this);
  // The partner travels silently. The first callback reports it once it sits in the slot, the
  // second snaps the rope earlier, when the flight ends.
  partner->SetNewPos(
      slot, LevelController::TimeScrewMovement, false,
      [levelRef, slotRef, partnerRef] {
        if (levelRef) levelRef->CallBackScrewMovementScrew(slotRef.get(), partnerRef.get());
      },
      [self] {
        if (self) self->BreakTip();
      });
}

void Rope::TrailEnds() {
  if (!startTip || !endTip) return;
  // A rope of 1.2 at rest leaves tails of 0.6; one of 3 would give 1.5 and is cut to 0.8.
  const float length = std::min(distanceDefault / 2, kMaxTailLength);
  const engine::Vec3 ends[2] = {startTip->transform().position(), endTip->transform().position()};
  engine::GameObject* tips[2] = {startTip.get(), endTip.get()};
  for (int i = 0; i < 2; ++i) {
    engine::Vec2 towards = (ends[1 - i] - ends[i]).xy();
    const float distance = towards.Length();
    // Tips at the same point have no direction between them, so the tail hangs straight down and
    // the division by zero is avoided.
    towards = distance > 0 ? towards / distance : engine::Vec2{0, -1};
    const engine::Vec3 tail = ends[i] + engine::Vec3{towards.x * length, towards.y * length, 0};
    // The tail is a child of its tip and is drawn in the tip's local space, so it keeps its shape
    // relative to the tip as that flies off.
    const engine::Vec3 local = tips[i]->transform().InverseTransformPoint(tail);
    auto* end = engine::GameObject::Create("Tail", &tips[i]->transform());
    auto* shape = end->AddComponent<engine::ShapeRenderer>();
    shape->setShape(engine::PolylineShape{{{0, 0}, {local.x, local.y}}, kRopeWidth, false});
    if (spriteRender) {
      shape->setColor(spriteRender->color());
      shape->setSortingLayerName(spriteRender->sortingLayerName());
      shape->setSortingOrder(spriteRender->sortingOrder());
    }
  }
  if (spriteRender) spriteRender->setShape(engine::PolylineShape{{}, kRopeWidth, false});
}

void Rope::BreakTip() {
  // A repeated call adds no second pair of tails. They are built before the launch, while the
  // tips' positions still give the rope's direction.
  if (!snapped_) {
    snapped_ = true;
    TrailEnds();
  }
  // Takes the tips off the screws, so they no longer follow them.
  for (engine::GameObject* tip : {startTip.get(), endTip.get()})
    if (tip) tip->transform().SetParent(&transform());
  if (endTip)
    if (auto* pin = endTip->GetComponent<EndTip>()) pin->setEnabled(false);
  // The hinges on the screws and tips are switched off before each push, so that they do not hold
  // the tip back.
  if (startScrew) Release(&startScrew->gameObject());
  Release(startTip.get());
  Launch(startTip.get(), kStartPush);
  if (endScrew) Release(&endScrew->gameObject());
  Launch(endTip.get(), kEndPush);
  BoardTrace::Emit(engine(), "rope_snap", {{"screw", startScrew ? startScrew->gameObject().name() : ""}});
  engine().Destroy(&gameObject(), kRemoveDelay);
}

}  // namespace boltbox
