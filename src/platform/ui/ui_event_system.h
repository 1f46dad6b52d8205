#pragma once
// Routes pointer events to UI controls. A press goes to the topmost element under the pointer
// (canvases by sorting order, then drawing order) and from there to the nearest enabled handler
// up the tree. A press that moves further than the drag threshold becomes a drag of the nearest
// drag handler (a scroll view) and no longer clicks.
#include "platform/engine/engine_system.h"
#include "platform/engine/object.h"
#include "platform/ui/pointer_event.h"

#include <vector>

namespace engine {
class Component;
class Engine;
class GameObject;
}  // namespace engine

namespace engine::ui {

class Canvas;

class UiEventSystem : public EngineSystem {
 public:
  static UiEventSystem& Of(Engine& engine);

  // Screen pixels a press may travel before it counts as a drag.
  float dragThreshold() const { return dragThreshold_; }
  void setDragThreshold(float pixels) { dragThreshold_ = pixels; }

  void Register(Canvas& canvas);
  // Handled at once, on the caller's thread (the main thread).
  void Feed(const PointerEvent& event);
  // The topmost element under the point across every active canvas, or null.
  GameObject* Raycast(Vec2 screen);
  // Whether the current press started on a UI element (the game ignores such taps on the board).
  bool pressIsOverUi() const { return pressOverUi_; }

 private:
  std::vector<Canvas*> ActiveCanvases();

  std::vector<Ref<Canvas>> canvases_;
  float dragThreshold_ = 10;
  bool pressed_ = false;
  bool dragging_ = false;
  bool pressOverUi_ = false;
  Ref<Component> press_, drag_;
  PointerEventData data_;
};

}  // namespace engine::ui
