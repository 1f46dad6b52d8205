/*
 * Hit-tests a laid-out element and finds its pixel box, going through its transform so that turned
 * elements work as well.
 */
#include "platform/ui/ui_node.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

bool UiNode::ContainsScreenPoint(Vec2 screen) const {
  // The clip's far edges are outside it: with x 10 and width 5, 14 is in and 15 is out.
  if (clip && (screen.x < clip->x || screen.y < clip->y || screen.x >= clip->x + clip->width ||
               screen.y >= clip->y + clip->height))
    return false;
  return rect.Contains(ScreenToLocal(screen));
}

ScreenRect UiNode::ScreenBounds() const {
  const Vec2 corners[4] = {toScreen.Apply(rect.min), toScreen.Apply({rect.max.x, rect.min.y}),
                           toScreen.Apply(rect.max), toScreen.Apply({rect.min.x, rect.max.y})};
  Vec2 lo = corners[0], hi = corners[0];
  for (Vec2 c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  // Rounded outwards to take in partly covered pixels: 2.3 to 7.1 gives x 2 and width 6.
  const int x0 = static_cast<int>(std::floor(lo.x)), y0 = static_cast<int>(std::floor(lo.y));
  return {x0, y0, static_cast<int>(std::ceil(hi.x)) - x0, static_cast<int>(std::ceil(hi.y)) - y0};
}

}  // namespace engine::ui
