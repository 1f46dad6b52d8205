#pragma once
// Behaviour attached to a GameObject, driven by the engine's lifecycle callbacks.
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

class Engine;
class GameObject;
class Transform;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  // Disabling calls OnDisable and skips the per-frame callbacks; routines keep running.
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Runs the routine at once up to its first wait. The routine stops when this component is
  // destroyed or its object is deactivated. Starting one on an inactive object does nothing.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Calls fn after delay seconds of game time. Keeps going while the object is inactive (like a
  // timer on a wall), never runs once this component is destroyed.
  void Invoke(std::string name, float delay, std::function<void()> fn);
  void CancelInvoke();
  void CancelInvoke(const std::string& name);
  bool IsInvoking(const std::string& name) const;
  // Continues after seconds of real time, whatever the time scale; stops only with the component.
  void DelayRealtime(float seconds, std::function<void()> fn);

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class Engine;
  friend class GameObject;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enableDelivered_ = false;  // OnEnable sent and not yet matched by OnDisable
  bool destroyDelivered_ = false;
  std::size_t registryIndex_ = 0;
};

}  // namespace engine
