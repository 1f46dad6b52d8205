#pragma once
// The layout rule of rect transforms. An element's local space has its origin at its pivot; its
// rectangle there runs from -size * pivot to size * (1 - pivot). Within the parent's rectangle the
// anchors mark two points (fractions of the parent's size); the element's size is the distance
// between them plus sizeDelta, and its pivot sits at the anchors' point at the pivot's fraction,
// moved by anchoredPosition. The object's transform adds its z rotation and scale about the pivot.
#include "platform/engine/transform.h"
#include "platform/render/affine2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_rect.h"

namespace engine::ui {

struct UiPlacement {
  UiRect rect;         // in the element's own local space
  Affine2D toParent;  // from the element's local space to its parent's
};

UiPlacement PlaceInParent(const RectTransform& rect, const UiRect& parentRect, const Transform& transform);

}  // namespace engine::ui
