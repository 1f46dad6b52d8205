#pragma once
// An axis-aligned rectangle in a UI element's local units (y up).
#include "platform/engine/math.h"

namespace engine::ui {

struct UiRect {
  Vec2 min, max;
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  constexpr bool operator==(const UiRect&) const = default;
};

}  // namespace engine::ui
