/*
 * Keeps the layer matrix as one bit mask per layer. SetCollision writes both halves of a pair, so
 * GetCollision needs to read only one, and then raises the version that tells the world to filter
 * again.
 */
#include "platform/physics/physics_layers.h"

#include "platform/engine/log.h"

#include <string>

namespace engine {

namespace {

bool InRange(int layer) { return layer >= 0 && layer < kLayerCount; }

}  // namespace

void PhysicsLayers::SetCollision(int a, int b, bool collide) {
  if (!InRange(a) || !InRange(b)) {
    LogError("physics layers " + std::to_string(a) + " and " + std::to_string(b) + ": out of range 0..31");
    return;
  }
  const auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
  if (collide) {
    // For layers 3 and 5 this sets bit 5 in mask 3 and bit 3 in mask 5.
    masks_[ua] |= LayerBit(b);
    masks_[ub] |= LayerBit(a);
  } else {
    masks_[ua] &= ~LayerBit(b);
    masks_[ub] &= ~LayerBit(a);
  }
  ++version_;
}

bool PhysicsLayers::GetCollision(int a, int b) const {
  return InRange(a) && InRange(b) && (masks_[static_cast<std::size_t>(a)] & LayerBit(b)) != 0;
}

int CheckedLayer(int layer) {
  if (InRange(layer)) return layer;
  LogError("physics layer " + std::to_string(layer) + " is out of range 0..31; using 0");
  return 0;
}

}  // namespace engine
