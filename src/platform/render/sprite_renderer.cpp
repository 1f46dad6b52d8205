/*
 * Draws the sprite as one textured rectangle with the pivot at the local origin: a 2 by 1 sprite
 * with a centred pivot spans (-1, -0.5) to (1, 0.5).
 */
#include "platform/render/sprite_renderer.h"

#include "platform/render/painter.h"

#include <utility>

namespace engine {

void SpriteRenderer::Draw(Painter& painter) {
  if (!sprite_.texture) return;
  const Vec2 size = sprite_.size();
  const Vec2 min{-size.x * sprite_.pivot.x, -size.y * sprite_.pivot.y};
  Vec2 uvMin = sprite_.uvMin, uvMax = sprite_.uvMax;
  // Only the texture coordinates are swapped, so the rectangle stays put around its pivot.
  if (flipX_) std::swap(uvMin.x, uvMax.x);
  if (flipY_) std::swap(uvMin.y, uvMax.y);
  painter.setTransform(painter.transform() * LocalToWorld());
  painter.DrawTexture(*sprite_.texture, min, min + size, color(), uvMin, uvMax);
}

}  // namespace engine
