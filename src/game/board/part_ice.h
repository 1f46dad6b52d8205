#pragma once
// One ice layer on a screw: the intact layer's sprite and the fragments it shatters into.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
}

namespace boltbox {

class PartIce : public engine::Component {
 public:
  static constexpr float kPushScale = 50;
  static constexpr float kPushRange = 1.5f;
  static constexpr float kRemoveDelay = 2;

  bool isBroken = false;
  engine::Ref<engine::GameObject> graphic;
  std::vector<engine::Ref<engine::GameObject>> piecesPart;  // hidden until the layer breaks

  // Swaps the layer for its fragments, pushes them apart and removes the layer a little later.
  void Broken();
  void SetSortingLayer(int layer, int order);
};

// Pushes a fragment body with a random force of up to kPushRange × scale on each axis (x drawn first).
void PushRandomly(engine::GameObject& fragment, float scale);

}  // namespace boltbox
