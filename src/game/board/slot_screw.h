#pragma once
// One place a screw can go: a slot of a colour box (colour and shape fixed) or a slot of the
// holding row (any screw). Free, then reserved when a screw is sent (`deposit`), then occupied when
// it has arrived (`filled`, `screw`).
#include "game/board/screw_types.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class ShapeRenderer;
}

namespace boltbox {

class Screw;

class SlotScrew : public engine::Component {
 public:
  bool inBox = true;      // take the colour of the nearest box above when starting
  bool slotInBox = true;  // false for holding slots
  bool deposit = false;
  bool filled = false;
  engine::Ref<Screw> screw;
  TypeScew typeScew = TypeScew::normal;
  ColorScrew color = ColorScrew::blue;
  int index = 0;
  engine::Ref<engine::ShapeRenderer> spriteRenderer;  // the shape icon, nearest at or above the slot

  void SetData(int slotIndex, TypeScew shape);
  void ResetData();
  void SetFilled();

 protected:
  void Start() override;
};

}  // namespace boltbox
