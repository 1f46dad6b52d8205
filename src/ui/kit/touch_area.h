#pragma once
// A control's touch area, by the platform guides: at least 48 dp on each side, with the screen's
// width taken as 400 dp, whatever the canvas and popup scale. An invisible child that takes taps
// for its control (taps go up to the nearest handler), grown around the control's middle only as
// far as the control is smaller than that; laid out with the tree, so it follows every scale.
#include "platform/engine/component.h"
#include "platform/ui/layout_hooks.h"

namespace engine {
class Transform;
}

namespace boltbox::ui_kit {

inline constexpr float kMinTouchDp = 48;
inline constexpr float kScreenWidthDp = 400;

class TouchArea : public engine::Component, public engine::ui::SelfLayout {
 public:
  void ArrangeSelf(const engine::ui::Canvas& canvas) override;
};

// Adds the touch area under `control` (a button's object); returns its object.
engine::GameObject& AddTouchArea(engine::Transform& control);

}  // namespace boltbox::ui_kit
