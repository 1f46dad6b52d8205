/*
 * Finds or adds the engine's job queue and runs one job per frame.
 */
#include "platform/engine/idle_work.h"

#include "platform/engine/engine.h"

namespace engine {

IdleWork& IdleWork::Of(Engine& engine) {
  if (auto* work = engine.FindSystem<IdleWork>()) return *work;
  return engine.AddSystem<IdleWork>();
}

void IdleWork::EndFrame() {
  if (jobs_.empty()) return;
  std::function<void()> job = std::move(jobs_.front());
  // Removed before it runs, so a job that throws is not repeated.
  jobs_.pop_front();
  job();
}

}  // namespace engine
