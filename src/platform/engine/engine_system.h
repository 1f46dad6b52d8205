#pragma once
// A per-frame service of the engine (input, physics, tweens, drawing). Systems run in the order
// they were added, at fixed points of the frame.
namespace engine {

class GameObject;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Before anything else in the frame (input polling).
  virtual void BeginFrame() {}
  // After the FixedUpdate callbacks of one fixed step (the physics step and its callbacks).
  virtual void FixedStep(float /*fixedDeltaTime*/) {}
  // After the Update callbacks, routines and delayed calls (tweens).
  virtual void AfterUpdate() {}
  // After deferred destroys and scene loads; the frame's tree is final.
  virtual void EndFrame() {}
  // An object is about to be freed (after its OnDestroy callbacks).
  virtual void OnObjectDestroyed(GameObject& /*object*/) {}
};

}  // namespace engine
