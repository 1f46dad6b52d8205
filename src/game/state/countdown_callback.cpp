/*
 * Keeps subscribers in a vector and passes them each countdown tick, dropping those whose owners
 * are gone.
 */
#include "game/state/countdown_callback.h"

#include <algorithm>

namespace boltbox {

CountdownCallback::Handle CountdownCallback::Subscribe(engine::Object& owner, std::function<void(int)> onTick) {
  const Handle handle = next_++;
  subscribers_.push_back(Subscriber{handle, engine::Ref<engine::Object>(&owner), std::move(onTick)});
  return handle;
}

void CountdownCallback::Unsubscribe(Handle handle) {
  std::erase_if(subscribers_, [handle](const Subscriber& s) { return s.handle == handle; });
}

void CountdownCallback::operator()(int secondsLeft) {
  std::erase_if(subscribers_, [](const Subscriber& s) { return !s.owner.alive(); });
  // Callbacks may subscribe or unsubscribe during the loop, which would invalidate iterators into
  // subscribers_, so the loop walks a copy.
  const std::vector<Subscriber> snapshot = subscribers_;
  // An earlier callback in this tick may destroy a later owner.
  for (const auto& s : snapshot)
    if (s.owner.alive()) s.onTick(secondsLeft);
}

bool CountdownCallback::empty() const {
  return std::none_of(subscribers_.begin(), subscribers_.end(), [](const Subscriber& s) { return s.owner.alive(); });
}

}  // namespace boltbox
