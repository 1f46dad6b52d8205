#pragma once
// One change of the primary pointer (mouse or first finger), in screen pixels with (0, 0) at the
// bottom-left corner and y pointing up.
#include "platform/engine/math.h"

namespace engine {

struct PointerEvent {
  enum class Kind { Down, Up, Move };
  Kind kind = Kind::Move;
  Vec2 position;
};

}  // namespace engine
