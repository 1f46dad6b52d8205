#pragma once
// Sorting for obstacle graphics, which draw with the screw they sit on.
#include <string>

namespace engine {
class GameObject;
}

namespace boltbox {

// "Layer" + number, the sorting layer of everything on board layer `number`.
std::string BoardSortingLayer(int number);

// Puts every renderer and skeleton under root (inactive ones too) on "Layer" + layer at order.
void SortRenderers(engine::GameObject& root, int layer, int order);

}  // namespace boltbox
