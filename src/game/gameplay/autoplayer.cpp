#include "game/gameplay/autoplayer.h"

#include <array>

#include "game/board/box_controller.h"
#include "game/board/generic_slot_controller.h"
#include "game/board/screw.h"
#include "game/gameplay/level_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics_world2d.h"
#include "platform/render/camera.h"

namespace boltbox {

bool Autoplayer::Step() {
  if (!level_ || !camera_ || !level_->gameRun || ScrewInFlight()) return false;
  // While the queue changes boxes every tap would go to the holding row; the next box is coming.
  if (const BoxController* boxes = level_->boxController.get(); boxes && !boxes->currentBox) return false;
  const auto choice = Choose();
  if (!choice) return false;
  const engine::Vec3 screen = camera_->WorldToScreenPoint({choice->point.x, choice->point.y, 0});
  engine::Input::Of(engine_).scripted().Tap({screen.x, screen.y}, engine_.time().unscaledTime);
  return true;
}

std::optional<Autoplayer::Choice> Autoplayer::Choose() const {
  if (!level_ || level_->transform().childCount() <= LevelController::kBoardChild) return std::nullopt;
  const auto screws = level_->transform().GetChild(LevelController::kBoardChild)->gameObject().GetComponentsInChildren<Screw>();
  const BoxController* boxes = level_->boxController.get();
  const GenericSlotController* row = level_->genericSlotController.get();

  const bool holdingFree = row && row->GetSlot();
  std::optional<Choice> toHolding;
  for (Screw* screw : screws) {
    if (!screw->isReady || screw->disable || !screw->CheckOut()) continue;
    const bool boxSlot = boxes && boxes->GetSlot(screw);
    if (!boxSlot && (toHolding || !holdingFree)) continue;
    const auto point = TapPoint(*screw);
    if (!point) continue;
    if (boxSlot) return Choice{screw, *point};
    toHolding = Choice{screw, *point};
  }
  return toHolding;
}

bool Autoplayer::ScrewInFlight() const {
  // A moving screw is detached from the board and not yet parented to its slot.
  for (auto* root : engine_.activeScene().GetRootGameObjects())
    if (root->GetComponent<Screw>()) return true;
  return false;
}

std::optional<engine::Vec2> Autoplayer::TapPoint(const Screw& screw) const {
  // A plate edge may reach into the tap circle around the centre; then try points off centre.
  const auto* collider = screw.gameObject().GetComponent<engine::CircleCollider2D>();
  if (!collider || !collider->isActiveAndEnabled()) return std::nullopt;
  const engine::Vec3 centre = screw.transform().position();
  const float r = collider->radius() * 0.8f;
  const std::array<engine::Vec2, 5> offsets = {{{0, 0}, {0, -r}, {r, 0}, {-r, 0}, {0, r}}};
  const auto& physics = engine::PhysicsWorld2D::Of(engine_);
  for (const engine::Vec2 offset : offsets) {
    const engine::Vec2 point{centre.x + offset.x, centre.y + offset.y};
    if (physics.OverlapCircle(point, LevelController::kTapRadius) == collider) return point;
  }
  return std::nullopt;
}

}  // namespace boltbox
