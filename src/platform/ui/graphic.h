#pragma once
// A UI element that draws into its rectangle (image, text). Graphics are drawn in tree order,
// parents before children, and the last one drawn under the pointer is the one it hits.
#include "platform/engine/component.h"
#include "platform/render/color_target.h"
#include "platform/ui/ui_node.h"

namespace engine {
class Painter;
}

namespace engine::ui {

class Graphic : public Component, public ColorTarget {
 public:
  Color color() const override { return color_; }
  void setColor(Color color) override { color_ = color; }
  // Whether taps stop at this graphic (and reach the controls it belongs to).
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool target) { raycastTarget_ = target; }

  // The painter's transform is the node's local-to-screen map when this is called.
  virtual void DrawUi(Painter& painter, const UiNode& node) = 0;

 private:
  Color color_{};
  bool raycastTarget_ = true;
};

}  // namespace engine::ui
