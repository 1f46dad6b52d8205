/*
 * Turns pointer downs, moves and ups into calls on UI handlers. A down picks the press and drag
 * targets from the element hit and its ancestors; the moves and the up that follow go to those
 * targets wherever the pointer has got to. Targets are held as Refs and checked again before each
 * call, because a control can vanish or be disabled during a press.
 */
#include "platform/ui/ui_event_system.h"

#include "platform/engine/engine.h"
#include "platform/ui/canvas.h"

#include <algorithm>

namespace engine::ui {

namespace {

template <class H>
Component* FindHandler(GameObject* from) {
  // A null start skips the loop, so a press that hits nothing simply gets no handlers.
  for (GameObject* o = from; o; o = o->parent()) {
    for (const auto& c : o->components())
      if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return c.get();
  }
  return nullptr;
}

template <class H>
H* As(const Ref<Component>& ref) {
  Component* c = ref.get();
  // Also null when the target lacks the interface: a press target that only handles clicks gets no
  // OnPointerDown.
  return c && c->isActiveAndEnabled() ? dynamic_cast<H*>(c) : nullptr;
}

}  // namespace

UiEventSystem& UiEventSystem::Of(Engine& engine) {
  if (auto* system = engine.FindSystem<UiEventSystem>()) return *system;
  return engine.AddSystem<UiEventSystem>();
}

void UiEventSystem::Register(Canvas& canvas) { canvases_.emplace_back(&canvas); }

std::vector<Canvas*> UiEventSystem::ActiveCanvases() {
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
  std::vector<Canvas*> out;
  for (const Ref<Canvas>& c : canvases_)
    if (c->isActiveAndEnabled()) out.push_back(c.get());
  // Raycast stops at its first hit, so higher orders come first; the stable sort leaves canvases
  // of equal order as they were registered.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder() > b->sortingOrder(); });
  return out;
}

GameObject* UiEventSystem::Raycast(Vec2 screen) {
  for (Canvas* canvas : ActiveCanvases())
    if (GameObject* hit = canvas->Raycast(screen)) return hit;
  return nullptr;
}

void UiEventSystem::Feed(const PointerEvent& event) {
  switch (event.phase) {
    case PointerPhase::Down: {
      GameObject* hit = Raycast(event.position);
      pressed_ = true;
      dragging_ = false;
      pressOverUi_ = hit != nullptr;
      data_ = {event.position, event.position, {}, event.pointerId};
      Component* down = FindHandler<PointerDownHandler>(hit);
      // A down handler is preferred even when a click handler sits nearer. A slider inside a
      // clickable panel therefore takes the press, and the panel gets no click from it.
      press_ = down ? down : FindHandler<PointerClickHandler>(hit);
      drag_ = FindHandler<DragHandler>(hit);
      if (auto* h = As<PointerDownHandler>(press_)) h->OnPointerDown(data_);
      return;
    }
    case PointerPhase::Move: {
      if (!pressed_) return;
      data_.delta = event.position - data_.position;
      data_.position = event.position;
      // Measured from where the press began, not from the last move: with a threshold of 10,
      // straight steps of 4 pixels start the drag on the third, at 12. Without a drag target the
      // press stays a press however far it goes.
      if (!dragging_ && drag_ && Vec2::Distance(event.position, data_.pressPosition) >= dragThreshold_) {
        dragging_ = true;
        if (auto* h = As<DragHandler>(drag_)) h->OnBeginDrag(data_);
      }
      if (dragging_)
        if (auto* h = As<DragHandler>(drag_)) h->OnDrag(data_);
      return;
    }
    case PointerPhase::Up: {
      if (!pressed_) return;
      data_.delta = event.position - data_.position;
      data_.position = event.position;
      pressed_ = false;
      // The members are emptied before any handler runs, while these local copies still carry the
      // up, the end of the drag or the click to the right targets.
      const Ref<Component> press = std::exchange(press_, nullptr);
      const Ref<Component> drag = std::exchange(drag_, nullptr);
      if (auto* h = As<PointerUpHandler>(press)) h->OnPointerUp(data_);
      if (dragging_) {
        if (auto* h = As<DragHandler>(drag)) h->OnEndDrag(data_);
      } else if (press && FindHandler<PointerClickHandler>(Raycast(event.position)) == press.get()) {
        if (auto* h = As<PointerClickHandler>(press)) h->OnPointerClick(data_);
      }
      dragging_ = false;
      pressOverUi_ = false;
      return;
    }
  }
}

}  // namespace engine::ui
