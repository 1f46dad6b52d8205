/*
 * Keeps the door's animation and the screw's isReady in step: Start applies the authored state and
 * ChangeStatus flips it, both through Open and Close.
 */
#include "game/board/door_screw.h"

#include <string>

#include "game/board/board_trace.h"
#include "game/board/obstacle_sorting.h"
#include "game/board/screw.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace boltbox {

void DoorScrew::Start() {
  // A door whose parent has no Screw still animates but controls nothing.
  if (auto* parent = gameObject().parent()) screw = parent->GetComponent<Screw>();
  if (statusStart == StatusDoor::close)
    Close();
  else
    Open();
}

void DoorScrew::ChangeStatus() {
  if (statusStart == StatusDoor::close) {
    statusStart = StatusDoor::open;
    Open();
  } else {
    statusStart = StatusDoor::close;
    Close();
  }
  BoardTrace::Emit(engine(), "door_toggle", {{"screw", screw ? screw->gameObject().name() : ""},
                                             {"open", statusStart == StatusDoor::open}});
}

void DoorScrew::Open() {
  // The screw becomes ready at once, without waiting for the animation to end.
  if (doorSelected) doorSelected->SetAnimation(0, std::string(kOpenAnimation), false);
  if (screw) screw->isReady = true;
}

void DoorScrew::Close() {
  if (doorSelected) doorSelected->SetAnimation(0, std::string(kCloseAnimation), false);
  if (screw) screw->isReady = false;
}

// One order above the given one, so the door draws over a screw of that order.
void DoorScrew::SetSortingLayer(int layer, int order) { SortRenderers(gameObject(), layer, order + 1); }

}  // namespace boltbox
