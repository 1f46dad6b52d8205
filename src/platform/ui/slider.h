#pragma once
// A value between minValue and maxValue picked by pressing or dragging along the slider's
// rectangle: the pointer's fraction of the way along it, in the slider's direction, is the value's
// fraction of the range. Put it on an element with a raycast-target graphic (its track); the
// optional fill rect is stretched from the start to the value and the optional handle rect sits at
// the value (both are children laid out by their anchors). Listeners hear every change, from the
// pointer or from setValue; setValueWithoutNotify changes it silently. A slider that is not
// interactable ignores the pointer but can still be set from code. Because it handles drags itself,
// a slider inside a scroll view moves its value instead of the scroll view.
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/listener_list.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/rect_transform.h"

#include <functional>

namespace engine::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Component, public PointerDownHandler, public DragHandler {
 public:
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  // The value is kept in the new range (an empty or reversed range pins it to min).
  void setRange(float minValue, float maxValue);
  float value() const { return value_; }
  void setValue(float value) { Set(value, true); }
  void setValueWithoutNotify(float value) { Set(value, false); }
  // The value's fraction of the range, 0..1.
  float normalizedValue() const;
  void setNormalizedValue(float fraction) { setValue(Lerp(min_, max_, fraction)); }
  SliderDirection direction() const { return direction_; }
  void setDirection(SliderDirection direction);
  bool interactable() const { return interactable_; }
  void setInteractable(bool interactable) { interactable_ = interactable; }
  void setFillRect(RectTransform* fill);
  void setHandleRect(RectTransform* handle);

  ListenerId AddListener(std::function<void(float)> onValueChanged) { return onChanged_.Add(std::move(onValueChanged)); }
  bool RemoveListener(ListenerId id) { return onChanged_.Remove(id); }
  void RemoveAllListeners() { onChanged_.RemoveAll(); }

  void OnPointerDown(const PointerEventData& data) override { FollowPointer(data.position); }
  void OnDrag(const PointerEventData& data) override { FollowPointer(data.position); }

 private:
  void Set(float value, bool notify);
  void FollowPointer(Vec2 screen);
  void UpdateVisuals();

  float min_ = 0, max_ = 1, value_ = 0;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  bool interactable_ = true;
  Ref<RectTransform> fill_, handle_;
  ListenerList<float> onChanged_;
};

}  // namespace engine::ui
