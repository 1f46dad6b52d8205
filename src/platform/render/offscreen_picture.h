#pragma once
// Draws some world renderers, and nothing else, into a picture of their own: a level's board shown
// as a picture on a menu page, say. The renderers are drawn in the render system's sorting order
// through the given world-to-pixel view onto the clear colour, over what `underlay` paints first
// (if given); the screen is not touched.
#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/affine2d.h"
#include "platform/render/render_backend.h"
#include "platform/render/rgba_image.h"

namespace engine {

class Painter;
class RenderSystem;
class Renderer;

// Nothing when no offscreen target of that size can be made (logged).
std::optional<RgbaImage> DrawPicture(RenderSystem& render, const std::vector<Renderer*>& renderers, const Affine2D& view,
                                     PixelSize size, Color clear,
                                     const std::function<void(Painter&)>& underlay = nullptr);

}  // namespace engine
