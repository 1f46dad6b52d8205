/*
 * Routines a part starts run on the manager, and its events go to the dispatcher that is current
 * at the moment of posting.
 */
#include "game/state/manager/manager_part.h"

#include "game/state/event_dispatcher.h"
#include "game/state/helper.h"

namespace boltbox {

void ManagerPart::Restart(engine::RoutineHandle& handle, engine::Routine routine) const {
  if (handle) manager_.StopRoutine(handle);
  handle = manager_.StartRoutine(std::move(routine));
}

void ManagerPart::Post(EventID eventId, const std::any& payload) const {
  EventDispatcher::Instance()->PostEvent(eventId, payload);
}

}  // namespace boltbox
