#pragma once
// The game is laid out upright, three quarters as wide as it is tall at the widest. A window wider
// than that shows the game in an upright column in its middle, on the page's dark ground, so the
// screens keep their shape however wide the player drags or maximises the window.
#include "platform/render/render_backend.h"
#include "platform/render/rgba_image.h"

namespace engine {

// The ground beside the column, as the browser page has it.
inline constexpr Rgba8 kWindowGround{0x2b, 0x2f, 0x3a, 255};

// The part of a drawable of this size the game draws in, in its pixels from the top-left: the
// whole of an upright one; the full height and floor(3/4 of it) across, centred, of a wider one.
ScreenRect UprightColumn(PixelSize drawable);

// The part the game draws in: the upright column where the window keeps one, else all of it.
ScreenRect GameArea(PixelSize drawable, bool uprightColumn);

}  // namespace engine
