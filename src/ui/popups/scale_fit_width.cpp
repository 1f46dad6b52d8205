/*
 * Where ScaleUI() asks for it, rescales the element once as it awakes: x and y both get a value
 * derived from the old x scale, and z is kept.
 */
#include "ui/popups/scale_fit_width.h"

#include "platform/engine/game_object.h"
#include "ui/popups/screen_shape.h"

namespace boltbox {

void ScaleFitWidth::Awake() {
  if (!screen_shape::ScaleUI()) return;
  const engine::Vec3 scale = transform().localScale();
  const float fitted = zoomRatio * scale.x * screen_shape::WidthScaleRatio();
  transform().setLocalScale({fitted, fitted, scale.z});
}

}  // namespace boltbox
