/*
 * Turns anchors, pivot and offsets into a rectangle around the element's own pivot and a map into
 * its parent's space, without changing its inputs.
 */
#include "platform/ui/rect_layout.h"

namespace engine::ui {

UiPlacement PlaceInParent(const RectTransform& rect, const UiRect& parentRect, const Transform& transform) {
  const Vec2 parentSize = parentRect.size();
  const Vec2 anchorMin{parentRect.min.x + parentSize.x * rect.anchorMin().x,
                       parentRect.min.y + parentSize.y * rect.anchorMin().y};
  const Vec2 anchorMax{parentRect.min.x + parentSize.x * rect.anchorMax().x,
                       parentRect.min.y + parentSize.y * rect.anchorMax().y};
  // Anchors at 0.25 and 0.75 of a parent 200 wide are 100 apart, so a delta of 20 gives 120.
  const Vec2 size = anchorMax - anchorMin + rect.sizeDelta();
  const Vec2 pivot = rect.pivot();
  const Vec2 pivotPosition{Lerp(anchorMin.x, anchorMax.x, pivot.x) + rect.anchoredPosition().x,
                           Lerp(anchorMin.y, anchorMax.y, pivot.y) + rect.anchoredPosition().y};
  const Vec3 scale = transform.localScale();
  UiPlacement placement;
  // The pivot is the local origin, so the rotation and scale below leave it in place.
  placement.rect = {{-size.x * pivot.x, -size.y * pivot.y}, {size.x * (1 - pivot.x), size.y * (1 - pivot.y)}};
  placement.toParent = Affine2D::TRS(pivotPosition, transform.localRotationZ(), {scale.x, scale.y});
  return placement;
}

}  // namespace engine::ui
