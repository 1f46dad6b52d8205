/*
 * Hands the render system a callback for its world-to-pixel view, and builds that view from the
 * Camera beside it once the camera's size matches the output.
 */
#include "platform/render/camera_view.h"

#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/screen_space.h"

namespace engine {

namespace {

// Empty sizes are passed over here, so setScreenSize is not asked to refuse and log them.
void FitScreen(Camera& camera, PixelSize size) {
  if (size.width > 0 && size.height > 0 && (camera.pixelWidth() != size.width || camera.pixelHeight() != size.height))
    camera.setScreenSize(size.width, size.height);
}

}  // namespace

Affine2D CameraView::View(PixelSize size) {
  Camera* camera = gameObject().GetComponent<Camera>();
  if (!camera) return RenderSystem::DefaultView(size);
  FitScreen(*camera, size);
  return ScreenPointsToRenderPixels(size) * camera->WorldToScreenMatrix();
}

void CameraView::OnEnable() {
  if (Camera* camera = gameObject().GetComponent<Camera>()) FitScreen(*camera, Screen::Of(engine()).size());
  // The callback may run after this component is disabled or gone, so it checks for both on each
  // call.
  RenderSystem::Of(engine()).setViewProvider([self = Ref<CameraView>(this)](PixelSize size) {
    CameraView* view = self.get();
    return view && view->isActiveAndEnabled() ? view->View(size) : RenderSystem::DefaultView(size);
  });
}

}  // namespace engine
