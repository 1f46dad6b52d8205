/*
 * Keeps one current bus and delivers events through a per-event list of callbacks. Instance
 * creates the bus on demand, Awake claims the static pointer, and OnDestroy releases it.
 */
#include "game/state/event_dispatcher.h"

#include "platform/engine/engine.h"

#include <algorithm>

namespace boltbox {

EventDispatcher* EventDispatcher::Instance() {
  if (!s_instance) {
    engine::GameObject* object = engine::GameObject::Create("Singleton - EventDispatcher");
    object->AddComponent<EventDispatcher>();  // Awake makes it the current bus
  }
  return s_instance;
}

void EventDispatcher::Awake() {
  if (s_instance && s_instance != this) {
    engine::Destroy(&gameObject());
    return;
  }
  s_instance = this;
}

void EventDispatcher::OnDestroy() {
  // A duplicate destroyed by Awake also ends here; it must not clear the current bus.
  if (s_instance != this) return;
  ClearAllListener();
  s_instance = nullptr;
}

void EventDispatcher::RegisterListener(EventID eventID, EventCallback callback) {
  _listeners[eventID].push_back(std::move(callback));
}

void EventDispatcher::RemoveListener(EventID eventID, const EventCallback& callback) {
  auto entry = _listeners.find(eventID);
  if (entry == _listeners.end()) return;
  auto& list = entry->second;
  // Searching backward removes the newest of equal registrations; next(it).base() is the forward
  // iterator to that same element.
  auto it = std::find(list.rbegin(), list.rend(), callback);
  if (it != list.rend()) list.erase(std::next(it).base());
}

void EventDispatcher::PostEvent(EventID eventID, const std::any& param) {
  auto entry = _listeners.find(eventID);
  if (entry == _listeners.end()) return;
  if (entry->second.empty()) {
    _listeners.erase(entry);
    return;
  }
  // Handlers may register or remove listeners while running, which would invalidate iteration over
  // the live list. A callback removed meanwhile is still called if its owner lives.
  const std::vector<EventCallback> snapshot = entry->second;
  for (const auto& callback : snapshot) {
    if (callback.ownerAlive()) callback(param);
  }
}

void EventDispatcher::ClearAllListener() { _listeners.clear(); }

std::size_t EventDispatcher::ListenerCount(EventID eventID) const {
  auto entry = _listeners.find(eventID);
  return entry == _listeners.end() ? 0 : entry->second.size();
}

}  // namespace boltbox
