#pragma once
// How a popup's panel enters and leaves the screen.
#include <cstdint>

namespace boltbox {

enum class PopupAnimationType : std::int32_t {
  scale = 0,      // grows from nothing to full size, shrinks back
  moveLeft = 1,   // slides in from the left, out to the left
  moveRight = 2,  // slides in from the right, out to the right
  moveDown = 3,   // drops down from above, rises back up
  none = 4,       // no panel motion and no backdrop fade
};

}  // namespace boltbox
