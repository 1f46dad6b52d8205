#pragma once
// The scene's publish/subscribe channel: components tell each other what happened without holding
// references. Created on first use in the active scene and gone with it.
#include "game/state/event_callback.h"
#include "game/state/event_id.h"
#include "platform/engine/component.h"

#include <any>
#include <map>
#include <vector>

namespace boltbox {

class EventDispatcher : public engine::Component {
 public:
  // The current bus, created in the active scene when there is none.
  static EventDispatcher* Instance();
  static EventDispatcher* Current() { return s_instance; }

  void RegisterListener(EventID eventID, EventCallback callback);
  void RemoveListener(EventID eventID, const EventCallback& callback);
  // Calls every handler of the event in registration order, on the list as it was when the post
  // began. A handler's failure reaches the poster and the handlers after it are not called.
  void PostEvent(EventID eventID, const std::any& param = {});
  void ClearAllListener();

  bool HasEntry(EventID eventID) const { return _listeners.contains(eventID); }
  std::size_t ListenerCount(EventID eventID) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline EventDispatcher* s_instance = nullptr;
  std::map<EventID, std::vector<EventCallback>> _listeners;
};

// The forms every sender and listener uses; the component argument only says who is asking.
template <class T>
void RegisterListener(T* listener, EventID eventID, void (T::*method)(const std::any&)) {
  EventDispatcher::Instance()->RegisterListener(eventID, EventCallback::Bind(listener, method));
}
template <class T>
void RegisterListener(T* listener, EventID eventID, void (T::*method)()) {
  EventDispatcher::Instance()->RegisterListener(eventID, EventCallback::Bind(listener, method));
}
inline void RegisterListener(engine::Component* /*listener*/, EventID eventID, EventCallback callback) {
  EventDispatcher::Instance()->RegisterListener(eventID, std::move(callback));
}
inline void PostEvent(engine::Component* /*sender*/, EventID eventID, const std::any& param) {
  EventDispatcher::Instance()->PostEvent(eventID, param);
}
inline void PostEvent(engine::Component* /*sender*/, EventID eventID) {
  EventDispatcher::Instance()->PostEvent(eventID);
}

}  // namespace boltbox
