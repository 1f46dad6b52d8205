/*
 * Turns a pointer position into a clamped value, and the value back into anchors for the fill and
 * the handle. Pointer presses, code and range changes all end in Set, which stores the value,
 * refreshes the visuals and then tells the listeners. A new direction or rect leaves the value
 * alone and only refreshes the anchors.
 */
#include "platform/ui/slider.h"

#include "platform/ui/canvas.h"

#include <algorithm>

namespace engine::ui {

namespace {

bool Vertical(SliderDirection d) { return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom; }
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }

}  // namespace

void Slider::setRange(float minValue, float maxValue) {
  min_ = minValue;
  // Keeps max_ from falling below min_, which std::clamp in Set requires: setRange(5, 2) becomes
  // 5..5 and the value is pinned to 5.
  max_ = std::max(minValue, maxValue);
  Set(value_, true);
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0; }

void Slider::setDirection(SliderDirection direction) {
  direction_ = direction;
  UpdateVisuals();
}

void Slider::setFillRect(RectTransform* fill) {
  fill_ = fill;
  UpdateVisuals();
}

void Slider::setHandleRect(RectTransform* handle) {
  handle_ = handle;
  UpdateVisuals();
}

void Slider::Set(float value, bool notify) {
  const float clamped = std::clamp(value, min_, max_);
  const bool changed = clamped != value_;
  value_ = clamped;
  UpdateVisuals();
  // Runs last, so a listener that reads the slider finds the new value and visuals in place.
  if (changed && notify) onChanged_.Invoke(value_);
}

void Slider::FollowPointer(Vec2 screen) {
  if (!interactable_) return;
  const UiNode* node = Canvas::NodeOf(gameObject());
  if (!node) return;
  const Vec2 local = node->ScreenToLocal(screen);
  const Vec2 size = node->rect.size();
  const bool vertical = Vertical(direction_);
  const float length = vertical ? size.y : size.x;
  if (length <= 0) return;
  float fraction = std::clamp(((vertical ? local.y - node->rect.min.y : local.x - node->rect.min.x)) / length, 0.0f, 1.0f);
  // Matches the flip in UpdateVisuals: on a right-to-left slider a press 0.25 from the left gives
  // 0.75, which draws the handle at 1 - 0.75 = 0.25, under the pointer.
  if (Reversed(direction_)) fraction = 1 - fraction;
  setNormalizedValue(fraction);
}

void Slider::UpdateVisuals() {
  const float t = Reversed(direction_) ? 1 - normalizedValue() : normalizedValue();
  const bool vertical = Vertical(direction_);
  if (RectTransform* fill = fill_.get()) {
    // The fill grows from the zero end: at 0.3 it spans 0 to 0.3, or 0.7 to 1 when reversed.
    const float from = Reversed(direction_) ? t : 0, to = Reversed(direction_) ? 1 : t;
    fill->setAnchors(vertical ? Vec2{0, from} : Vec2{from, 0}, vertical ? Vec2{1, to} : Vec2{to, 1});
    fill->setAnchoredPosition({});
    fill->setSizeDelta({});
  }
  if (RectTransform* handle = handle_.get()) {
    const Vec2 at = vertical ? Vec2{0.5f, t} : Vec2{t, 0.5f};
    handle->setAnchors(at, at);
    handle->setAnchoredPosition({});
  }
}

}  // namespace engine::ui
