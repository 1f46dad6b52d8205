#include "platform/render/upright_column.h"

#include <algorithm>
#include <cstdint>

namespace engine {

ScreenRect UprightColumn(PixelSize drawable) {
  const int width = static_cast<int>(std::min<std::int64_t>(drawable.width, std::int64_t{drawable.height} * 3 / 4));
  // A window a pixel or two tall keeps all its width rather than giving the game an empty column.
  if (width >= drawable.width || width <= 0) return {0, 0, drawable.width, drawable.height};
  return {(drawable.width - width) / 2, 0, width, drawable.height};
}

ScreenRect GameArea(PixelSize drawable, bool uprightColumn) {
  return uprightColumn ? UprightColumn(drawable) : ScreenRect{0, 0, drawable.width, drawable.height};
}

}  // namespace engine
