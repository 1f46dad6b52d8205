/*
 * Connects a component to the engine through its owning object, so these methods need gameObject_
 * to be set. Enabling and disabling deliver their callbacks at once, while routines and timed
 * calls go to the engine's scheduler with this component as their owner.
 */
#include "platform/engine/component.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
Engine& Component::engine() const { return gameObject_->engine(); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive object only the flag changes, and no callback is sent from here.
  if (!gameObject_->activeInHierarchy() || destroyDelivered_) return;
  if (enabled && !enableDelivered_) {
    // Set before the callback, so a setEnabled call made inside OnEnable sees the current state
    // and the two callbacks stay paired.
    enableDelivered_ = true;
    OnEnable();
    // Start runs once per component, so enabling it again later queues nothing.
    if (!started_) engine().QueueStart(*this);
  } else if (!enabled && enableDelivered_) {
    enableDelivered_ = false;
    OnDisable();
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!gameObject_->activeInHierarchy()) {
    LogWarning("routine not started: object \"" + gameObject_->name() + "\" is inactive");
    return {};
  }
  return engine().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { engine().routines().Stop(handle); }
void Component::StopAllRoutines() { engine().routines().StopAll(*this); }

void Component::Invoke(std::string name, float delay, std::function<void()> fn) {
  engine().routines().Invoke(*this, std::move(name), delay, false, std::move(fn));
}

void Component::CancelInvoke() { engine().routines().CancelInvoke(*this, nullptr); }
void Component::CancelInvoke(const std::string& name) { engine().routines().CancelInvoke(*this, &name); }
bool Component::IsInvoking(const std::string& name) const { return engine().routines().IsInvoking(*this, name); }

void Component::DelayRealtime(float seconds, std::function<void()> fn) {
  // The true selects real time, where Invoke above passes false for game time.
  engine().routines().Invoke(*this, {}, seconds, true, std::move(fn));
}

}  // namespace engine
