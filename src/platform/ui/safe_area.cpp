/*
 * Turns the screen's safe area into anchor fractions on the element's rect transform each time the
 * layout calls it.
 */
#include "platform/ui/safe_area.h"

#include "platform/engine/game_object.h"
#include "platform/render/screen.h"
#include "platform/render/screen_space.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace engine::ui {

void SafeArea::ArrangeSelf(const Canvas& canvas) {
  auto* rect = gameObject().GetComponent<RectTransform>();
  const Screen& screen = Screen::Of(canvas.engine());
  const PixelSize size = screen.size();
  // Leaves the current placement alone and keeps the divisions below from dividing by zero.
  if (!rect || size.width <= 0 || size.height <= 0) return;
  const ScreenRect area = screen.safeArea();
  // The safe area counts from the top-left; anchors from the bottom-left.
  const Vec2 low = RenderPixelToScreenPoint({float(area.x), float(area.y + area.height)}, size);
  const Vec2 high = RenderPixelToScreenPoint({float(area.x + area.width), float(area.y)}, size);
  const Vec2 extent{float(size.width), float(size.height)};
  // On a screen 2000 high, an area starting at y 100 with height 1800 gives vertical anchors 0.05
  // and 0.95.
  rect->setAnchors({low.x / extent.x, low.y / extent.y}, {high.x / extent.x, high.y / extent.y});
  // A leftover offset or size would move the edges away from those anchors.
  rect->setAnchoredPosition({});
  rect->setSizeDelta({});
}

}  // namespace engine::ui
