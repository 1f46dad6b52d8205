#pragma once
// A viewport that shows part of a larger content rectangle and scrolls it by dragging. Put it on the
// viewport element (with a raycast-target graphic, so drags on empty parts are caught too) and set
// its content, a child rect transform; scrolling moves the content's anchoredPosition. The content
// is kept covering the viewport on each enabled axis; content smaller than the viewport rests at the
// top and left. Children are clipped to the viewport for drawing and taps. A press that turns into
// a drag scrolls and never clicks the control it started on.
//
// Clamped movement stops at the ends. Elastic movement lets a drag pull past an end with growing
// resistance and springs back over about elasticity seconds once released. With inertia the content
// keeps the release velocity and slows to decelerationRate of it per second. Motion runs on
// unscaled time, so menus scroll while the game is paused.
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/layout_hooks.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/rect_transform.h"

#include <optional>

namespace engine::ui {

enum class ScrollMovement { Clamped, Elastic };

class ScrollView : public Component, public DragHandler, public ChildClip {
 public:
  RectTransform* content() const { return content_.get(); }
  void setContent(RectTransform* content) { content_ = content; }
  bool horizontal() const { return horizontal_; }
  void setHorizontal(bool on) { horizontal_ = on; }
  bool vertical() const { return vertical_; }
  void setVertical(bool on) { vertical_ = on; }
  ScrollMovement movement() const { return movement_; }
  void setMovement(ScrollMovement movement) { movement_ = movement; }
  float elasticity() const { return elasticity_; }
  void setElasticity(float seconds) { elasticity_ = seconds; }
  bool inertia() const { return inertia_; }
  void setInertia(bool on) { inertia_ = on; }
  float decelerationRate() const { return decelerationRate_; }
  void setDecelerationRate(float rate) { decelerationRate_ = rate; }

  bool dragging() const { return dragging_; }
  // Content units per second.
  Vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }

  void OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnEndDrag(const PointerEventData& data) override;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  // What to add to a content position to bring the content back within its range.
  Vec2 Correction(Vec2 position) const;
  std::optional<Vec2> LocalPoint(Vec2 screen) const;
  Vec2 Masked(Vec2 v) const { return {horizontal_ ? v.x : 0, vertical_ ? v.y : 0}; }

  Ref<RectTransform> content_;
  bool horizontal_ = false;
  bool vertical_ = true;
  ScrollMovement movement_ = ScrollMovement::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  bool dragging_ = false;
  Vec2 dragStartPointer_, dragStartContent_, lastPosition_, velocity_;
};

}  // namespace engine::ui
