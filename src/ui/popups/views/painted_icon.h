#pragma once
// A UI picture of one of the windows' painted icons. The icon is painted the first time it is
// drawn, so building a window costs no painting and a window that never opens never paints;
// a sprite given to the image before that (a power-up's own icon) replaces it for good.
#include "platform/ui/image.h"
#include "ui/popups/views/view_icons.h"

namespace boltbox {

class PaintedIcon : public engine::ui::Image {
 public:
  ViewIcon icon = ViewIcon::Coin;
  int pixels = ViewIcons::kPixels;  // the painting's side

  void DrawUi(engine::Painter& painter, const engine::ui::UiNode& node) override;
};

}  // namespace boltbox
