#pragma once
// Shrinks an element drawn for a 9:16 screen so that it fits the width of a narrower one.
#include "platform/engine/component.h"

namespace boltbox {

class ScaleFitWidth : public engine::Component {
 public:
  explicit ScaleFitWidth(float zoom = 1) : zoomRatio(zoom) {}

  float zoomRatio;

 protected:
  void Awake() override;
};

}  // namespace boltbox
