/*
 * Takes its sprite from the engine's ViewIcons on first draw, then draws normally.
 */
#include "ui/popups/views/painted_icon.h"

namespace boltbox {

void PaintedIcon::DrawUi(engine::Painter& painter, const engine::ui::UiNode& node) {
  if (!sprite()) setSprite(ViewIcons::Of(engine()).Get(icon, pixels));
  Image::DrawUi(painter, node);
}

}  // namespace boltbox
