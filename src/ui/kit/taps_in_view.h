#pragma once
// On a scroll view: the buttons of its list take taps only while they lie wholly inside the view.
// A button cut by the view's edge is a sliver too small to aim at; the player scrolls it in first.
// The list as laid out for the last frame decides, so it follows the scrolling a frame behind.
#include "platform/engine/component.h"

namespace boltbox {

class TapsWhileInView : public engine::Component {
 protected:
  void LateUpdate() override;
};

}  // namespace boltbox
