#pragma once
// Makes the renderer draw the world through the Camera on this object: world -> the camera's screen
// points -> render pixels. It keeps the camera's screen size equal to what the renderer draws into
// (set when enabled, from the Screen, and again at every drawn frame), so WorldToScreenPoint names the
// pixel a world point is drawn at and ScreenToWorldPoint takes Input::mousePosition as it is. The
// view enabled last is the one drawn through; while it is disabled or gone, or its object has no
// camera, the renderer uses its default view.
#include "platform/engine/component.h"
#include "platform/render/affine2d.h"
#include "platform/render/render_backend.h"

namespace engine {

class CameraView final : public Component {
 public:
  // The world-to-render-pixel map for an output of the given size.
  Affine2D View(PixelSize size);

 protected:
  void OnEnable() override;
};

}  // namespace engine
