/*
 * Gives a whole obstacle tree one sorting layer name and one order, so that its parts draw
 * together on the board layer asked for.
 */
#include "game/board/obstacle_sorting.h"

#include "platform/anim/skeleton_animation.h"
#include "platform/engine/game_object.h"
#include "platform/render/renderer.h"

namespace boltbox {

std::string BoardSortingLayer(int number) { return "Layer" + std::to_string(number); }

void SortRenderers(engine::GameObject& root, int layer, int order) {
  const std::string name = BoardSortingLayer(layer);
  for (auto* renderer : root.GetComponentsInChildren<engine::Renderer>(true)) {
    renderer->setSortingLayerName(name);
    renderer->setSortingOrder(order);
  }
  // Skeletons hold their sorting in fields of their own, which the loop over renderers does not
  // set.
  for (auto* skeleton : root.GetComponentsInChildren<engine::anim::SkeletonAnimation>(true)) {
    skeleton->sortingLayerName = name;
    skeleton->sortingOrder = order;
  }
}

}  // namespace boltbox
