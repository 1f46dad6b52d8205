#pragma once
// A tappable control: click listeners run when a press is released over it without dragging.
// While pressed it shrinks to pressedScale as feedback. A button that is not interactable, not
// enabled or not active takes no tap.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/ui/listener_list.h"
#include "platform/ui/pointer_event.h"

#include <functional>

namespace engine::ui {

class Button : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
 public:
  bool interactable() const { return interactable_; }
  void setInteractable(bool interactable);
  float pressedScale() const { return pressedScale_; }
  void setPressedScale(float scale) { pressedScale_ = scale; }
  bool pressed() const { return pressed_; }

  ListenerId AddListener(std::function<void()> onClick) { return onClick_.Add(std::move(onClick)); }
  bool RemoveListener(ListenerId id) { return onClick_.Remove(id); }
  void RemoveAllListeners() { onClick_.RemoveAll(); }
  // Runs the listeners as a tap would.
  void Click();

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnPointerClick(const PointerEventData& data) override;

 protected:
  void OnDisable() override { Release(); }

 private:
  void Release();

  bool interactable_ = true;
  float pressedScale_ = 0.92f;
  bool pressed_ = false;
  Vec3 restScale_{1, 1, 1};
  ListenerList<> onClick_;
};

}  // namespace engine::ui
