#pragma once
// A part of a texture with the size it takes in the world and the point it hangs from.
#include "platform/engine/math.h"
#include "platform/render/texture.h"

#include <memory>

namespace engine {

struct Sprite {
  std::shared_ptr<const Texture> texture;
  Vec2 uvMin{0, 0}, uvMax{1, 1};
  float pixelsPerUnit = 100;
  Vec2 pivot{0.5f, 0.5f};  // fraction of the size, from the bottom-left corner

  // Size in world units.
  Vec2 size() const {
    if (!texture || pixelsPerUnit <= 0) return {};
    return {texture->width() * (uvMax.x - uvMin.x) / pixelsPerUnit,
            texture->height() * (uvMax.y - uvMin.y) / pixelsPerUnit};
  }
};

}  // namespace engine
