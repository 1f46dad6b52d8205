/*
 * Builds the edge markers from the kScoreBar table and links them into score nodes from left to
 * right. Each segment creates only its right edge and takes its neighbour's as its left, so five
 * segments need six markers.
 */
#include "ui/popups/score_bar.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"

namespace boltbox {
namespace {

engine::GameObject* Edge(engine::GameObject& bar, float x) {
  engine::GameObject* edge = bar.engine().CreateObject("Edge " + std::to_string(static_cast<int>(x)), &bar.transform());
  auto* rect = edge->AddComponent<engine::ui::RectTransform>();
  rect->setAnchoredPosition({x, 0});
  rect->setSizeDelta({4, 40});
  return edge;
}

}  // namespace

std::vector<ScoreNode> BuildScoreBar(engine::GameObject& bar) {
  std::vector<ScoreNode> nodes;
  // Only the first segment's left value is read, so the table has to stay in order with each right
  // equal to the next left.
  engine::GameObject* left = Edge(bar, kScoreBar.front().left);
  for (const ScoreSegment& segment : kScoreBar) {
    engine::GameObject* right = Edge(bar, segment.right);
    nodes.push_back(ScoreNode{.bonusScoreScale = segment.bonusScoreScale, .previousPoint = left, .nextPoint = right});
    left = right;
  }
  return nodes;
}

}  // namespace boltbox
