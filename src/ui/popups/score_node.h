#pragma once
// One segment of the win popup's multiplier bar, between two edge markers on the canvas.
#include "platform/engine/object.h"

namespace engine {
class GameObject;
}

namespace boltbox {

struct ScoreNode {
  static constexpr float kOpenLeft = -99999;
  static constexpr float kOpenRight = 99999;

  float bonusScoreScale = 1;
  engine::Ref<engine::GameObject> previousPoint;  // left edge; none: open to the left
  engine::Ref<engine::GameObject> nextPoint;      // right edge; none: open to the right

  // A target on the left edge belongs to this segment; one on the right edge to the next.
  bool IsInside(const engine::GameObject& target) const;
};

}  // namespace boltbox
