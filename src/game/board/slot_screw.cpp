/*
 * Keeps a slot's shape, colour and occupancy, and tells the box above when a shaped slot has been
 * filled.
 */
#include "game/board/slot_screw.h"

#include "game/board/box_screw.h"
#include "game/board/screw.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/render/shape_renderer.h"

namespace boltbox {

void SlotScrew::Start() {
  if (!inBox) return;
  if (const auto* box = gameObject().GetComponentInParent<BoxScrew>()) color = box->color;
}

void SlotScrew::SetData(int slotIndex, TypeScew shape) {
  index = slotIndex;
  typeScew = shape;
  spriteRenderer = gameObject().GetComponentInParent<engine::ShapeRenderer>();
}

// Shape, colour and index survive, so the slot can be used again without SetData.
void SlotScrew::ResetData() {
  screw = nullptr;
  deposit = false;
  filled = false;
}

// The box is looked up exactly two levels above the slot, so changing that nesting skips the icon
// update.
void SlotScrew::SetFilled() {
  if (typeScew != TypeScew::normal) {
    auto* group = transform().parent();
    auto* boxObject = group ? group->parent() : nullptr;
    if (auto* box = boxObject ? boxObject->gameObject().GetComponent<BoxScrew>() : nullptr)
      box->SetSpriteSlot(index, 0);
  }
  filled = true;
}

}  // namespace boltbox
