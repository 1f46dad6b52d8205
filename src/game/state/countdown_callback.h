#pragma once
// A multicast callback told the seconds left of a countdown. Each subscriber is tied to its owner
// object: once the owner is destroyed it is never called again, even if it forgot to unsubscribe.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/object.h"

namespace boltbox {

class CountdownCallback {
 public:
  using Handle = std::uint64_t;

  Handle Subscribe(engine::Object& owner, std::function<void(int)> onTick);
  void Unsubscribe(Handle handle);
  // Calls the live subscribers in subscription order; changes made by a subscriber apply from
  // the next call.
  void operator()(int secondsLeft);
  bool empty() const;

 private:
  struct Subscriber {
    Handle handle;
    engine::Ref<engine::Object> owner;
    std::function<void(int)> onTick;
  };
  Handle next_ = 1;
  std::vector<Subscriber> subscribers_;
};

}  // namespace boltbox
