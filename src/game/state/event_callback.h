#pragma once
// A handler bound to its owner. Two callbacks are equal when both the owner and the handler are the
// same, so a component can remove exactly what it registered.
#include "platform/engine/object.h"

#include <any>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

namespace boltbox {

class EventCallback {
 public:
  using Handler = std::function<void(const std::any&)>;

  // A member function that reads the payload.
  template <class T>
  static EventCallback Bind(T* owner, void (T::*method)(const std::any&)) {
    return EventCallback(owner, KeyOf(method, 'p'), [owner, method](const std::any& p) { (owner->*method)(p); });
  }
  // A member function for events that carry nothing.
  template <class T>
  static EventCallback Bind(T* owner, void (T::*method)()) {
    return EventCallback(owner, KeyOf(method, 'n'), [owner, method](const std::any&) { (owner->*method)(); });
  }
  // Any callable; the key names the handler among the owner's handlers.
  static EventCallback Make(engine::Object* owner, std::string key, Handler handler) {
    std::string tagged(1, 'k');  // built by append: g++ 12 warns falsely on "k" + std::move(key)
    tagged += key;
    return EventCallback(owner, std::move(tagged), std::move(handler));
  }

  bool operator==(const EventCallback& other) const { return owner_ == other.owner_ && key_ == other.key_; }

  // A callback whose owner has been destroyed is never called again.
  bool ownerAlive() const { return owner_.alive(); }
  void operator()(const std::any& payload) const { handler_(payload); }

 private:
  EventCallback(engine::Object* owner, std::string key, Handler handler)
      : owner_(owner), key_(std::move(key)), handler_(std::move(handler)) {}

  template <class M>
  static std::string KeyOf(M method, char kind) {
    std::string key(1 + sizeof(M), kind);
    std::memcpy(key.data() + 1, &method, sizeof(M));
    return key;
  }

  engine::Ref<engine::Object> owner_;
  std::string key_;
  Handler handler_;
};

}  // namespace boltbox
