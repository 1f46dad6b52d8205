#pragma once
// On a scroll view: the buttons of its list take taps only while they lie wholly inside the view.
// A button cut by the view's edge is a sliver too small to aim at; the player scrolls it in first.
// The list is measured again whenever it has moved, and for a moment after the view shows (its
// popup scaling in).
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace boltbox {

class TapsWhileInView : public engine::Component {
 public:
  static constexpr int kSettleFrames = 60;

 protected:
  void OnEnable() override { settleFrames_ = kSettleFrames; }
  void LateUpdate() override;

 private:
  int settleFrames_ = kSettleFrames;
  engine::Vec2 lastContent_{};
};

}  // namespace boltbox
