#pragma once
// Tweens of colour targets and UI elements, bound to the component they animate.
#include "platform/engine/math.h"
#include "platform/render/color_target.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace engine::tween {

// The target must be an engine object (a component); otherwise the tween is refused (inactive
// handle, error logged).
Tween Fade(ColorTarget& target, float endAlpha, float duration);
Tween ToColor(ColorTarget& target, Color end, float duration);

Tween FillAmount(ui::Image& image, float end, float duration);

Tween AnchoredPosition(ui::RectTransform& rect, Vec2 end, float duration);
Tween AnchoredPositionX(ui::RectTransform& rect, float end, float duration);
Tween AnchoredPositionY(ui::RectTransform& rect, float end, float duration);
Tween SizeDelta(ui::RectTransform& rect, Vec2 end, float duration);
Tween SizeDeltaX(ui::RectTransform& rect, float end, float duration);
Tween SizeDeltaY(ui::RectTransform& rect, float end, float duration);

}  // namespace engine::tween
