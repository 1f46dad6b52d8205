#pragma once
// A tinted UI picture: a plain colour (optionally with rounded corners) or a sprite, showing only
// the fillAmount fraction of itself (fill bars, radial timers).
#include "platform/engine/math.h"
#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

#include <optional>

namespace engine::ui {

enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  // The shown fraction, kept within 0..1.
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount);
  FillMethod fillMethod() const { return fillMethod_; }
  void setFillMethod(FillMethod method) { fillMethod_ = method; }
  // Horizontal fills grow from the left and vertical ones from the bottom unless reversed; radial
  // fills start at the top and run clockwise unless reversed.
  bool fillReversed() const { return fillReversed_; }
  void setFillReversed(bool reversed) { fillReversed_ = reversed; }
  const std::optional<Sprite>& sprite() const { return sprite_; }
  void setSprite(std::optional<Sprite> sprite) { sprite_ = std::move(sprite); }
  // Sizes the element to its sprite: one canvas unit per texture pixel the sprite covers. Nothing
  // without a sprite or a rect transform.
  void SetNativeSize();
  // In the element's units; used by colour images only.
  float cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(float radius) { cornerRadius_ = radius; }

  // The outline of the shown part, in the element's local space (a rectangle's corners, or the
  // swept part of it for a radial fill).
  static std::vector<Vec2> FillOutline(const UiRect& rect, FillMethod method, float amount, bool reversed);

  void DrawUi(Painter& painter, const UiNode& node) override;

 private:
  float fillAmount_ = 1;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  bool fillReversed_ = false;
  std::optional<Sprite> sprite_;
  float cornerRadius_ = 0;
};

}  // namespace engine::ui
