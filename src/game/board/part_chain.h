#pragma once
// One link part of a chained screw's lock graphic; it drops off when one of the chains breaks.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
}

namespace boltbox {

class PartChain : public engine::Component {
 public:
  static constexpr float kPushScale = 50;
  static constexpr float kHideDelay = 3;

  bool isBroken = false;
  std::vector<engine::Ref<engine::GameObject>> chains;  // the link objects, the first one on top

  // Lets the links fall with random pushes and hides the part a little later.
  void Broken();
  // Links at order + 1, the first link one above the others.
  void SetSortingLayer(int layer, int order);
};

}  // namespace boltbox
