#pragma once
// The workshop wall behind the home screen, drawn straight from shapes every frame: a violet-blue
// gradient from the top of the screen to its bottom, in bands too fine to see, under a diagonal
// lattice of small rounded crosses (the recesses of screws). Flat shapes only, so a full screen of
// wall costs about what a fill does.
#include "platform/ui/graphic.h"

namespace boltbox {

class WorkshopWall : public engine::ui::Graphic {
 public:
  static constexpr int kBands = 64;
  static constexpr float kLatticeStep = 150;  // canvas units between crosses
  static constexpr float kCrossArm = 17, kCrossThickness = 7;
  static constexpr float kLatticeAlpha = 0.06f;

  WorkshopWall() { setRaycastTarget(false); }

  void DrawUi(engine::Painter& painter, const engine::ui::UiNode& node) override;
};

}  // namespace boltbox
