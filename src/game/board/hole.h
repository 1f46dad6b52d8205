#pragma once
// A hole drawn into a plate: a mask over the sorting range it cuts through, with the hole's rim
// sprite as its first child. The mask has no renderer of its own, so its front and back range are
// kept here as sorting layer names.
#include <string>
#include <string_view>

#include "platform/engine/component.h"

namespace boltbox {

class Hole : public engine::Component {
 public:
  std::string frontSortingLayer = "Default";
  std::string backSortingLayer = "Default";

  // Puts the mask's range and the rim sprite on the given sorting layer.
  void SetLayer(std::string_view sortingLayerName);
};

}  // namespace boltbox
