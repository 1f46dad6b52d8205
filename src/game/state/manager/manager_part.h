#pragma once
// The base of the game manager's parts: each part does one of the manager's jobs on the manager's
// own state (its public fields are the game's surface) and runs its routines and delayed calls on
// the manager, so they stop with it.
#include <any>

#include "game/state/event_id.h"
#include "platform/engine/routine.h"

namespace boltbox {

class Helper;

class ManagerPart {
 public:
  explicit ManagerPart(Helper& manager) : manager_(manager) {}
  ManagerPart(const ManagerPart&) = delete;
  ManagerPart& operator=(const ManagerPart&) = delete;

 protected:
  Helper& manager() const { return manager_; }
  // Stops the routine the handle holds, if any, and starts this one in its place.
  void Restart(engine::RoutineHandle& handle, engine::Routine routine) const;
  void Post(EventID eventId, const std::any& payload = {}) const;

 private:
  Helper& manager_;
};

}  // namespace boltbox
