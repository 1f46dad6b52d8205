#pragma once
// One laid-out UI element of a frame: its rectangle, how its local space maps to the screen, and
// the clip its ancestors impose.
#include "platform/render/affine2d.h"
#include "platform/render/render_backend.h"
#include "platform/ui/ui_rect.h"

#include <optional>

namespace engine {
class GameObject;
}

namespace engine::ui {

struct UiNode {
  GameObject* object = nullptr;
  UiRect rect;
  Affine2D toScreen;
  std::optional<ScreenRect> clip;

  bool ContainsScreenPoint(Vec2 screen) const;
  Vec2 ScreenToLocal(Vec2 screen) const { return toScreen.Inverse().Apply(screen); }
  // The screen-pixel box around the rectangle.
  ScreenRect ScreenBounds() const;
};

}  // namespace engine::ui
