#include "platform/ui/scroll_view.h"

#include "platform/engine/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_layout.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

// Content is inside the range when it covers the view; smaller content sits at the low end when
// alignLow (left), else at the high end (top).
float AxisCorrection(float lo, float hi, float viewLo, float viewHi, bool alignLow) {
  if (hi - lo <= viewHi - viewLo) return alignLow ? viewLo - lo : viewHi - hi;
  if (lo > viewLo) return viewLo - lo;
  if (hi < viewHi) return viewHi - hi;
  return 0;
}

// How far past an end a drag of the given overshoot shows: close to the overshoot at first,
// never more than the view's size.
float RubberBand(float overshoot, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::abs(overshoot) * 0.55f / viewSize + 1)) * viewSize * (overshoot < 0 ? -1.0f : 1.0f);
}

// Below this the motion has stopped, in content units (per second for velocities).
constexpr float kRest = 0.5f;

}  // namespace

std::optional<Vec2> ScrollView::LocalPoint(Vec2 screen) const {
  const UiNode* node = Canvas::NodeOf(gameObject());
  if (!node) return std::nullopt;
  return node->ScreenToLocal(screen);
}

Vec2 ScrollView::Correction(Vec2 position) const {
  RectTransform* content = content_.get();
  const UiNode* node = Canvas::NodeOf(gameObject());
  if (!content || !node) return {};
  const UiPlacement placement = PlaceInParent(*content, node->rect, content->transform());
  const Vec2 shift = position - content->anchoredPosition();
  const UiRect& r = placement.rect;
  Vec2 lo = placement.toParent.Apply(r.min), hi = lo;
  for (Vec2 corner : {Vec2{r.max.x, r.min.y}, r.max, Vec2{r.min.x, r.max.y}}) {
    const Vec2 p = placement.toParent.Apply(corner);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  lo += shift;
  hi += shift;
  const UiRect& view = node->rect;
  return Masked({AxisCorrection(lo.x, hi.x, view.min.x, view.max.x, true),
                 AxisCorrection(lo.y, hi.y, view.min.y, view.max.y, false)});
}

void ScrollView::OnBeginDrag(const PointerEventData& data) {
  RectTransform* content = content_.get();
  // From where the press began, so the content stays under the finger once the drag threshold is
  // passed.
  const std::optional<Vec2> pointer = LocalPoint(data.pressPosition);
  if (!content || !pointer) return;
  dragging_ = true;
  dragStartPointer_ = *pointer;
  dragStartContent_ = lastPosition_ = content->anchoredPosition();
  velocity_ = {};
}

void ScrollView::OnDrag(const PointerEventData& data) {
  RectTransform* content = content_.get();
  const std::optional<Vec2> pointer = LocalPoint(data.position);
  if (!dragging_ || !content || !pointer) return;
  Vec2 wanted = dragStartContent_ + Masked(*pointer - dragStartPointer_);
  const Vec2 correction = Correction(wanted);
  wanted += correction;
  if (movement_ == ScrollMovement::Elastic) {
    const Vec2 view = Canvas::NodeOf(gameObject())->rect.size();
    wanted -= Vec2{RubberBand(correction.x, view.x), RubberBand(correction.y, view.y)};
  }
  content->setAnchoredPosition(wanted);
}

void ScrollView::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollView::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

void ScrollView::Update() {
  RectTransform* content = content_.get();
  const float dt = engine().time().unscaledDeltaTime;
  if (!content || dt <= 0) return;
  Vec2 position = content->anchoredPosition();
  if (dragging_) {
    const Vec2 frameVelocity = (position - lastPosition_) / dt;
    velocity_ = Lerp(velocity_, frameVelocity, std::min(1.0f, 10 * dt));
    lastPosition_ = position;
    return;
  }
  const Vec2 correction = Correction(position);
  if (correction != Vec2{}) {
    velocity_ = {};
    const bool spring = movement_ == ScrollMovement::Elastic && elasticity_ > 0 &&
                        correction.Length() > kRest;
    position += spring ? correction * (1 - std::exp(-3 * dt / elasticity_)) : correction;
  } else if (inertia_ && velocity_ != Vec2{}) {
    position += velocity_ * dt;
    velocity_ = velocity_ * std::pow(decelerationRate_, dt);
    if (velocity_.Length() < kRest) velocity_ = {};
    if (movement_ == ScrollMovement::Clamped) {
      const Vec2 stop = Correction(position);
      position += stop;
      if (stop.x != 0) velocity_.x = 0;
      if (stop.y != 0) velocity_.y = 0;
    }
  } else {
    velocity_ = {};
    return;
  }
  content->setAnchoredPosition(position);
}

}  // namespace engine::ui
