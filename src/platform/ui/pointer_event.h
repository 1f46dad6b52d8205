#pragma once
// What the UI is told about the pointer. Positions are render pixels (from the top-left corner of
// the drawable, the space the renderer draws in; see screen_space.h). UiPointerBridge feeds them from
// engine::Input each frame; tests may feed them directly.
#include "platform/engine/math.h"

namespace engine::ui {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
  PointerPhase phase = PointerPhase::Down;
  Vec2 position;
  int pointerId = 0;
};

// Handed to the handlers below.
struct PointerEventData {
  Vec2 position;       // now
  Vec2 pressPosition;  // where the press began
  Vec2 delta;          // since the last event of this press
  int pointerId = 0;
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// Released over the element it was pressed on, without having turned into a drag.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& /*data*/) {}
  virtual void OnDrag(const PointerEventData& data) = 0;
  virtual void OnEndDrag(const PointerEventData& /*data*/) {}
};

}  // namespace engine::ui
