#pragma once
// A tinted UI picture that can show only part of itself (fill bars, radial timers).
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/color_target.h"

namespace engine::ui {

class Image : public Component, public ColorTarget {
 public:
  Color color() const override { return color_; }
  void setColor(Color color) override { color_ = color; }
  // The shown fraction, kept within 0..1.
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount);

 private:
  Color color_{};
  float fillAmount_ = 1;
};

}  // namespace engine::ui
