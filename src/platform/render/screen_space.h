#pragma once
// The two screen conventions and the one place where they meet. Game code sees screen points: drawable
// pixels with (0, 0) at the bottom-left corner and y up (Input::mousePosition, Camera's screen
// points). The renderer and the UI draw and hit-test in render pixels: the same pixels counted from
// the top-left corner, y down. Every conversion between the two goes through these functions.
#include "platform/engine/math.h"
#include "platform/render/affine2d.h"
#include "platform/render/render_backend.h"

namespace engine {

constexpr Vec2 ScreenPointToRenderPixel(Vec2 screen, PixelSize size) {
  return {screen.x, static_cast<float>(size.height) - screen.y};
}

constexpr Vec2 RenderPixelToScreenPoint(Vec2 pixel, PixelSize size) {
  return {pixel.x, static_cast<float>(size.height) - pixel.y};
}

// The map of ScreenPointToRenderPixel, for chaining after a camera's world-to-screen map.
constexpr Affine2D ScreenPointsToRenderPixels(PixelSize size) {
  return {1, 0, 0, -1, 0, static_cast<float>(size.height)};
}

}  // namespace engine
