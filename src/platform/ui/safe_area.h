#pragma once
// Fits the element to the screen's safe area (the part notches, rounded corners and system bars
// leave free), every layout, so it follows rotation and resizes. Meant for a direct child of the
// canvas, whose rectangle is the whole screen: the element's anchors become the safe area's
// fractions of the screen and its offsets zero.
#include "platform/engine/component.h"
#include "platform/ui/layout_hooks.h"

namespace engine::ui {

class SafeArea : public Component, public SelfLayout {
 public:
  void ArrangeSelf(const Canvas& canvas) override;
};

}  // namespace engine::ui
