/*
 * Stores one sorting layer name as both ends of the mask's range and, if the first child has a
 * renderer, passes it on to that too.
 */
#include "game/board/hole.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/render/renderer.h"

namespace boltbox {

void Hole::SetLayer(std::string_view sortingLayerName) {
  frontSortingLayer = sortingLayerName;
  backSortingLayer = sortingLayerName;
  if (transform().childCount() == 0) return;
  if (auto* rim = transform().GetChild(0)->gameObject().GetComponent<engine::Renderer>())
    rim->setSortingLayerName(std::string(sortingLayerName));
}

}  // namespace boltbox
