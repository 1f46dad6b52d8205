#pragma once
// The dark tray the holding row's open slots sit in. It spans the open slots and widens smoothly
// when the hole power-up or keep play opens one.
#include "platform/engine/object.h"
#include "platform/render/renderer.h"

namespace boltbox {

class GenericSlotController;

class HoldingTray : public engine::Renderer {
 public:
  static constexpr int kOrder = -3;
  static constexpr float kMargin = 0.52f;   // beyond the outer slots' centres
  static constexpr float kHalfHeight = 0.46f;
  engine::Ref<GenericSlotController> row;

  // The tray's left and right ends in the row's space, as drawn.
  float left() const { return left_; }
  float right() const { return right_; }

  void Draw(engine::Painter& painter) override;

 protected:
  void LateUpdate() override;

 private:
  bool placed_ = false;
  float left_ = 0, right_ = 0;
};

HoldingTray* AddHoldingTray(engine::GameObject& rowObject, GenericSlotController& row);

}  // namespace boltbox
