#pragma once
// Interfaces the canvas looks for while it lays the tree out.
#include "platform/ui/ui_rect.h"

namespace engine::ui {

class Canvas;

// Arranges the element's children inside its rectangle (grid layout) before they are placed.
class ChildLayout {
 public:
  virtual ~ChildLayout() = default;
  virtual void ArrangeChildren(const UiRect& ownRect) = 0;
};

// Sets the element's own rect transform before it is placed (safe area).
class SelfLayout {
 public:
  virtual ~SelfLayout() = default;
  virtual void ArrangeSelf(const Canvas& canvas) = 0;
};

// Hides the element's descendants outside its rectangle, for drawing and for taps (scroll views).
class ChildClip {
 public:
  virtual ~ChildClip() = default;
};

}  // namespace engine::ui
