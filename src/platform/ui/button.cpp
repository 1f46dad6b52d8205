/*
 * Turns pointer events into press feedback and clicks: OnPointerDown saves the scale and shrinks
 * the button, and Release, reached from pointer up, disabling or setInteractable(false), restores
 * it once.
 */
#include "platform/ui/button.h"

#include "platform/engine/transform.h"

namespace engine::ui {

void Button::setInteractable(bool interactable) {
  interactable_ = interactable;
  if (!interactable) Release();
}

void Button::Click() {
  if (interactable_ && isActiveAndEnabled()) onClick_.Invoke();
}

void Button::OnPointerDown(const PointerEventData&) {
  // A second press while already pressed would save the shrunken scale as restScale_.
  if (!interactable_ || pressed_) return;
  pressed_ = true;
  restScale_ = transform().localScale();
  transform().setLocalScale(restScale_ * pressedScale_);
}

void Button::OnPointerUp(const PointerEventData&) { Release(); }

void Button::OnPointerClick(const PointerEventData&) { Click(); }

void Button::Release() {
  if (!pressed_) return;
  pressed_ = false;
  transform().setLocalScale(restScale_);
}

}  // namespace engine::ui
