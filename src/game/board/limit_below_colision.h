#pragma once
// The kill area below the board: a plate that falls into it is gone.
#include "platform/engine/component.h"
#include "platform/physics/trigger_listener2d.h"

namespace boltbox {

class LimitBelowColision : public engine::Component, public engine::TriggerListener2D {
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace boltbox
