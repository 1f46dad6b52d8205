#pragma once
// Anything drawn in the world: sorted by sorting layer, then sorting order, then creation, tinted
// by one colour, placed by its object's transform.
#include "platform/engine/component.h"
#include "platform/render/affine2d.h"
#include "platform/render/color_target.h"

#include <cstdint>
#include <string>

namespace engine {

class Painter;

class Renderer : public Component, public ColorTarget {
 public:
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void setSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }
  Color color() const override { return color_; }
  void setColor(Color color) override { color_ = color; }
  // Rank among renderers of equal layer and order: earlier ones are drawn first (below).
  std::uint64_t creationIndex() const { return creationIndex_; }

  // The painter's transform is world-to-screen when this is called.
  virtual void Draw(Painter& painter) = 0;

 protected:
  void Awake() override;
  // The object's placement in the world (position, z rotation, lossy scale).
  Affine2D LocalToWorld() const;

 private:
  std::string sortingLayerName_ = "Default";
  int sortingOrder_ = 0;
  Color color_{};
  std::uint64_t creationIndex_ = 0;
};

}  // namespace engine
