#pragma once
// Draws a sprite at its object's transform, tinted, optionally mirrored.
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  const Sprite& sprite() const { return sprite_; }
  void setSprite(Sprite sprite) { sprite_ = std::move(sprite); }
  bool flipX() const { return flipX_; }
  void setFlipX(bool flip) { flipX_ = flip; }
  bool flipY() const { return flipY_; }
  void setFlipY(bool flip) { flipY_ = flip; }

  void Draw(Painter& painter) override;

 private:
  Sprite sprite_;
  bool flipX_ = false, flipY_ = false;
};

}  // namespace engine
