/*
 * Registers a waking renderer for drawing and builds its world transform.
 */
#include "platform/render/renderer.h"

#include "platform/engine/game_object.h"
#include "platform/render/render_system.h"

namespace engine {

// An override of Awake must call this one, or the renderer is never drawn.
void Renderer::Awake() { creationIndex_ = RenderSystem::Of(engine()).Register(*this); }

Affine2D Renderer::LocalToWorld() const {
  const Transform& t = transform();
  const Vec3 scale = t.lossyScale();
  return Affine2D::TRS(t.position().xy(), t.rotationZ(), {scale.x, scale.y});
}

}  // namespace engine
