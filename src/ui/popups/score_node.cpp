/*
 * Tests whether a target's canvas x lies between two edge markers, reading all positions afresh on
 * each call so that a moving needle is followed.
 */
#include "ui/popups/score_node.h"

#include "platform/engine/game_object.h"
#include "ui/popups/canvas_x.h"

namespace boltbox {

bool ScoreNode::IsInside(const engine::GameObject& target) const {
  const float x = CanvasX(target);
  const float left = previousPoint ? CanvasX(*previousPoint) : kOpenLeft;
  const float right = nextPoint ? CanvasX(*nextPoint) : kOpenRight;
  return left <= x && x < right;
}

}  // namespace boltbox
