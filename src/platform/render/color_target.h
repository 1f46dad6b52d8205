#pragma once
// Anything drawn with one tint colour (UI images, sprites), so fades and colour tweens reach them
// all the same way.
#include "platform/engine/math.h"

namespace engine {

class ColorTarget {
 public:
  virtual ~ColorTarget() = default;
  virtual Color color() const = 0;
  virtual void setColor(Color color) = 0;
};

}  // namespace engine
