/*
 * Paints a list of renderers into an offscreen backend that lives for one call, then reads its
 * pixels back.
 */
#include "platform/render/offscreen_picture.h"

#include "platform/render/painter.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/sdl_render_backend.h"

namespace engine {

std::optional<RgbaImage> DrawPicture(RenderSystem& render, const std::vector<Renderer*>& renderers, const Affine2D& view,
                                     PixelSize size, Color clear, const std::function<void(Painter&)>& underlay) {
  if (size.width <= 0 || size.height <= 0) return std::nullopt;
  std::unique_ptr<SdlRenderBackend> backend = SdlRenderBackend::Offscreen(size);
  if (!backend) return std::nullopt;
  backend->BeginFrame(clear);
  Painter painter(*backend);
  // The view is not set yet, so the underlay paints in the painter's initial transform, not in
  // world units.
  if (underlay) underlay(painter);
  for (Renderer* renderer : render.InDrawingOrder(renderers)) {
    // Set anew for each renderer, since a Draw may leave another transform behind.
    painter.setTransform(view);
    renderer->Draw(painter);
  }
  backend->SetClip(std::nullopt);
  return backend->ReadPixels();
}

}  // namespace engine
