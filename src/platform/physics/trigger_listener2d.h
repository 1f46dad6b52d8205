#pragma once
// Implemented by components that want to hear about colliders entering a sensor area on their
// object. Called after the physics step, never inside it, so the callee may change anything.
namespace engine {

class Collider2D;

class TriggerListener2D {
 public:
  virtual ~TriggerListener2D() = default;
  virtual void OnTriggerEnter2D(Collider2D& other) = 0;
};

}  // namespace engine
