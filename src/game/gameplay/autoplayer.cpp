/*
 * Turns the live board into taps through a chain of gates: Step waits for Settled, takes a screw
 * from Planned, Greedy or GreedyUnmodelled, and hands it to Press. A found order lives on between
 * calls in plan_, planStep_ and expected_, and a set expected_ is what marks a tap as planned.
 * Choices are made on screw indices shared by the model and live.screws, while Tappable and
 * TapPoint test the same screw against the physics world. Two clocks, lastTapTime_ and
 * blockedSince_, bound the waiting.
 */
#include "game/gameplay/autoplayer.h"

#include <array>
#include <cmath>
#include <variant>

#include "game/board/box_controller.h"
#include "game/board/box_screw.h"
#include "game/board/generic_slot_controller.h"
#include "game/board/panels.h"
#include "game/board/screw.h"
#include "game/board/slot_screw.h"
#include "game/gameplay/level_controller.h"
#include "game/solver/solver.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics_world2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"

namespace boltbox {

namespace {

// A hanging plate slower than this (degrees per second) is taken as at rest.
constexpr float kPlateRestSpeed = 20;

bool SlotsArriving(const std::vector<engine::Ref<SlotScrew>>& slots) {
  for (const auto& slot : slots)
    if (slot && slot->deposit && !slot->filled) return true;
  return false;
}

// The live board is where the plan expected it: same position, same cover, same row.
bool SameBoard(const levels::LiveBoard& expected, const levels::LiveBoard& live) {
  if (!(expected.state == live.state) || expected.holdingCapacity != live.holdingCapacity) return false;
  // Cover is compared just for screws still present in the live board; a removed screw's cover no
  // longer matters to the plan.
  for (std::size_t i = 0; i < live.screws.size(); ++i)
    if (live.screws[i] && expected.model.screws()[i].coveringPlates != live.model.screws()[i].coveringPlates)
      return false;
  return true;
}

}  // namespace

Autoplayer::Autoplayer(engine::Engine& engine, LevelController& level, engine::Camera& camera,
                       const LevelDocument& document)
    : engine_(engine), level_(&level), camera_(&camera) {
  // If Build yields anything but a model, reader_ stays empty and Step plays through
  // GreedyUnmodelled. The reader is made from the model after it has moved into model_, not from
  // the local one.
  auto built = levels::BoardModel::Build(document);
  if (auto* model = std::get_if<levels::BoardModel>(&built)) {
    model_.emplace(std::move(*model));
    reader_.emplace(document, *model_);
  }
}

bool Autoplayer::Step() {
  if (!level_ || !camera_ || !level_->gameRun) return false;
  if (!Settled()) {
    // An unsettled board restarts the blocked wait, so that wait measures one unbroken settled
    // stretch.
    blockedSince_ = -1;
    return false;
  }
  if (!reader_) {
    Screw* screw = GreedyUnmodelled();
    if (!screw) return false;
    ++stats_.greedyTaps;
    Press(*screw);
    return true;
  }

  const levels::LiveBoard live = reader_->Read(*level_);
  if (losing_) {
    const std::optional<int> worst = Greedy(live, /*worst=*/true);
    if (!worst) return false;
    Press(*live.screws[static_cast<std::size_t>(*worst)]);
    return true;
  }
  std::optional<int> pick = Planned(live);
  // A planned screw that cannot be tapped yet is waited for, then given up. If it is first found
  // blocked at 12.0, Step returns false until the clock reaches 13.0, and then the plan is dropped
  // for a greedy tap.
  if (pick && !Tappable(*live.screws[static_cast<std::size_t>(*pick)])) {
    const double now = engine_.time().time;
    if (blockedSince_ < 0) blockedSince_ = now;
    if (now - blockedSince_ < kMaxBlockedWait) return false;
    pick.reset();
  }
  if (!pick) {
    plan_.clear();
    expected_.reset();
    pick = Greedy(live, /*worst=*/false);
    if (!pick) return false;
  }
  // Planned clears expected_ when it returns a mere furthest-position tap, so such a tap counts as
  // greedy although it came from a search.
  const bool fromPlan = expected_.has_value();
  if (!fromPlan) ++stats_.greedyTaps;
  blockedSince_ = -1;
  if (fromPlan) {
    // Advances the prediction by the tap about to be made. The next Planned call compares it with
    // the live board, so this has to happen once for each planned tap.
    const levels::PlayRules rules(expected_->model, expected_->holdingCapacity);
    expected_->state = rules.Tap(live.state, *pick).next;
    ++planStep_;
  }
  Press(*live.screws[static_cast<std::size_t>(*pick)]);
  return true;
}

// Returns the next tap of the kept order while the board matches, and otherwise searches again. An
// order that has run out also leads to a new search.
std::optional<int> Autoplayer::Planned(const levels::LiveBoard& live) {
  if (planStep_ < plan_.size() && expected_ && SameBoard(*expected_, live)) return plan_[planStep_];
  ++stats_.plans;
  const levels::PlayRules rules(live.model, live.holdingCapacity);
  const levels::Plan plan = levels::PlanFrom(rules, live.state, kStateBudget);
  stats_.states += plan.states;
  if (plan.status != levels::SolveStatus::winnable || plan.taps.empty()) {
    plan_.clear();
    expected_.reset();
    // No win in sight: head for the furthest position found, one tap, then look again.
    if (!plan.furthest.empty() && Tappable(*live.screws[static_cast<std::size_t>(plan.furthest.front())]))
      return plan.furthest.front();
    return std::nullopt;
  }
  plan_ = plan.taps;
  planStep_ = 0;
  expected_ = live;
  return plan_.front();
}

// Ranks the tappable screws 0 to 3: into the box, frees a plate, plain holding tap, refused or
// lost by the model. The lowest rank wins, or the highest when worst is set; on a tie the strict
// comparison keeps the lowest index.
std::optional<int> Autoplayer::Greedy(const levels::LiveBoard& live, bool worst) const {
  const levels::PlayRules rules(live.model, live.holdingCapacity);
  std::optional<int> best;
  int bestRank = 0;
  for (std::size_t i = 0; i < live.screws.size(); ++i) {
    if (!live.screws[i] || !Tappable(*live.screws[i])) continue;
    const levels::TapResult r = rules.Tap(live.state, static_cast<int>(i));
    int rank = 3;  // the model refuses or loses it, yet the game takes it
    if (r.outcome == levels::TapOutcome::played) {
      bool frees = false;
      // Holding and board are bit sets of screws. A plate counts as freed when the tap removes its
      // last holder: holding 0110 with board 0100 before and 0000 after.
      for (const auto& plate : live.model.plates())
        frees = frees || ((plate.holding & live.state.board) && !(plate.holding & r.next.board));
      rank = r.toBox ? 0 : frees ? 1 : 2;
    }
    if (!best || (worst ? rank > bestRank : rank < bestRank)) {
      best = static_cast<int>(i);
      bestRank = rank;
    }
  }
  return best;
}

// Takes the first tappable screw the box controller has a slot for, else the first tappable one.
// It needs no model, so it cannot rank plates.
Screw* Autoplayer::GreedyUnmodelled() const {
  if (level_->transform().childCount() <= LevelController::kBoardChild) return nullptr;
  const auto screws = level_->transform().GetChild(LevelController::kBoardChild)->gameObject().GetComponentsInChildren<Screw>();
  const BoxController* boxes = level_->boxController.get();
  Screw* toHolding = nullptr;
  for (Screw* screw : screws) {
    if (!Tappable(*screw)) continue;
    if (boxes && boxes->GetSlot(screw)) return screw;
    if (!toHolding) toHolding = screw;
  }
  return toHolding;
}

bool Autoplayer::Settled() {
  bool settled = !ScrewInFlight();
  const BoxController* boxes = level_->boxController.get();
  // While the queue changes boxes every tap would go to the holding row; the next box is coming.
  if (boxes && (!boxes->currentBox || SlotsArriving(boxes->currentBox->slotScrews))) settled = false;
  if (const GenericSlotController* row = level_->genericSlotController.get(); row && SlotsArriving(row->slotScrews))
    settled = false;
  // Swinging plates hold play back just within kMaxSwingWait of the last tap, so a plate that
  // keeps swinging cannot stall the run. lastTapTime_ starts far in the past, so the first tap
  // does not wait for plates.
  if (settled && engine_.time().time - lastTapTime_ < kMaxSwingWait &&
      level_->transform().childCount() > LevelController::kBoardChild) {
    const auto& board = level_->transform().GetChild(LevelController::kBoardChild)->gameObject();
    for (const Panels* plate : board.GetComponentsInChildren<Panels>()) {
      const engine::Rigidbody2D* body = plate->rigid2D.get();
      if (plate->isActiveRB && body && body->bodyType() == engine::RigidbodyType2D::Dynamic &&
          std::abs(body->angularVelocity()) > kPlateRestSpeed)
        settled = false;
    }
  }
  // Two settled frames in a row: an arrival's follow-up (a box change, a pull from the row) starts
  // within the frame after it.
  const bool result = settled && settledLastFrame_;
  // Stores this call's own finding, not the two-frame result; storing the result would keep it
  // false forever.
  settledLastFrame_ = settled;
  return result;
}

bool Autoplayer::ScrewInFlight() const {
  // A moving screw is detached from the board and not yet parented to its slot.
  for (auto* root : engine_.activeScene().GetRootGameObjects())
    if (root->GetComponent<Screw>()) return true;
  return false;
}

bool Autoplayer::Tappable(Screw& screw) const {
  // TapPoint comes last because it runs up to five physics queries, which the earlier tests can
  // spare.
  return !screw.disable && screw.isReady && screw.CheckOut() && level_->FindSlotScrew(screw) && TapPoint(screw);
}

std::optional<engine::Vec2> Autoplayer::TapPoint(const Screw& screw) const {
  // A plate edge may reach into the tap circle around the centre; then try points off centre.
  const auto* collider = screw.gameObject().GetComponent<engine::CircleCollider2D>();
  if (!collider || !collider->isActiveAndEnabled()) return std::nullopt;
  const engine::Vec3 centre = screw.transform().position();
  // Staying at 0.8 of the radius keeps the outer points inside the screw's own circle: radius 0.3
  // gives offsets of 0.24.
  const float r = collider->radius() * 0.8f;
  const std::array<engine::Vec2, 5> offsets = {{{0, 0}, {0, -r}, {r, 0}, {-r, 0}, {0, r}}};
  const auto& physics = engine::PhysicsWorld2D::Of(engine_);
  for (const engine::Vec2 offset : offsets) {
    const engine::Vec2 point{centre.x + offset.x, centre.y + offset.y};
    // The query has to return this very collider. It uses the level's tap radius, so a neighbour
    // or plate that would take the press rules the point out.
    if (physics.OverlapCircle(point, LevelController::kTapRadius) == collider) return point;
  }
  return std::nullopt;
}

// Clearing settledLastFrame_ forces two fresh settled checks before the next tap. The pointer
// event is stamped with unscaledTime, whereas lastTapTime_ uses the same clock that Settled
// compares it with.
void Autoplayer::Press(const Screw& screw) {
  const auto point = TapPoint(screw);
  if (!point) return;
  const engine::Vec3 screen = camera_->WorldToScreenPoint({point->x, point->y, 0});
  engine::Input::Of(engine_).scripted().Tap({screen.x, screen.y}, engine_.time().unscaledTime);
  lastTapTime_ = engine_.time().time;
  settledLastFrame_ = false;
  ++stats_.taps;
}

}  // namespace boltbox
