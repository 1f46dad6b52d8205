/*
 * Collects callbacks under a lock and runs them at the start of a frame, plain ones first and then
 * the timed ones that have come due.
 */
#include "platform/services/main_thread_dispatcher.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace engine {

MainThreadDispatcher& MainThreadDispatcher::Of(Engine& engine) {
  if (auto* dispatcher = engine.FindSystem<MainThreadDispatcher>()) return *dispatcher;
  return engine.AddSystem<MainThreadDispatcher>(engine);
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(action));
}

void MainThreadDispatcher::EnqueueAfter(double seconds, std::function<void()> action) {
  std::lock_guard lock(mutex_);
  // A negative delay counts as 0. The running number records the order of the calls for timers due
  // at the same moment.
  timed_.push_back({engine_.time().unscaledTime + std::max(0.0, seconds), nextOrder_++, std::move(action)});
}

std::size_t MainThreadDispatcher::pendingCount() const {
  std::lock_guard lock(mutex_);
  return queue_.size() + timed_.size();
}

void MainThreadDispatcher::BeginFrame() {
  std::vector<std::function<void()>> ready;
  {
    std::lock_guard lock(mutex_);
    ready.swap(queue_);
    // The small margin absorbs rounding: a timer due at 0.1 + 0.2, slightly above 0.3 in doubles,
    // still runs when the clock reads 0.3.
    const double now = engine_.time().unscaledTime + 1e-9;
    std::vector<Timed> due;
    std::erase_if(timed_, [&](Timed& t) {
      if (t.due > now) return false;
      due.push_back(std::move(t));
      return true;
    });
    // std::sort is not stable, so order breaks ties: (2.0, 5), (1.5, 7), (2.0, 3) run as 7, 3, 5.
    std::sort(due.begin(), due.end(),
              [](const Timed& a, const Timed& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (Timed& t : due) ready.push_back(std::move(t.action));
  }
  // Actions queued while these run wait for the next frame.
  for (auto& action : ready) action();
}

}  // namespace engine
