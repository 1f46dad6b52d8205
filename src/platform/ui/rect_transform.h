#pragma once
// Where a UI element sits in its parent rectangle. Anchors and pivot are fractions of the parent's
// and the element's own size; anchoredPosition is the pivot's offset from the anchor point, and
// sizeDelta is the element's size beyond the distance between its anchors (see rect_layout.h).
// The canvas lays these out every frame.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine::ui {

class RectTransform : public Component {
 public:
  Vec2 anchorMin() const { return anchorMin_; }
  void setAnchorMin(Vec2 anchor) { anchorMin_ = anchor; }
  Vec2 anchorMax() const { return anchorMax_; }
  void setAnchorMax(Vec2 anchor) { anchorMax_ = anchor; }
  // Both anchors at once: a point (min == max) or a stretch.
  void setAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
  }
  Vec2 pivot() const { return pivot_; }
  void setPivot(Vec2 pivot) { pivot_ = pivot; }
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  void setAnchoredPosition(Vec2 position) { anchoredPosition_ = position; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  void setSizeDelta(Vec2 size) { sizeDelta_ = size; }
  // Fills the parent: anchors at its corners, no size of its own beyond them.
  void Stretch() {
    setAnchors({0, 0}, {1, 1});
    anchoredPosition_ = {};
    sizeDelta_ = {};
  }

 private:
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{};
  Vec2 sizeDelta_{100, 100};
};

}  // namespace engine::ui
