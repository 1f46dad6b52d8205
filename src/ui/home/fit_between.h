#pragma once
// Keeps a UI element between a band at the top of the safe area and one at its bottom: it is
// centred in the height left between them and shrinks (never grows) so that its height fits there.
// On tall screens nothing changes; on short ones (3:4) the element is drawn smaller.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/ui/layout_hooks.h"

namespace boltbox {

class FitBetween : public engine::Component, public engine::ui::SelfLayout {
 public:
  float top = 0, bottom = 0;  // canvas units kept free
  float designHeight = 100;   // the element's height at full scale

  // The scale for a safe area `height` canvas units tall.
  float ScaleFor(float height) const;

  void ArrangeSelf(const engine::ui::Canvas& canvas) override;
};

}  // namespace boltbox
