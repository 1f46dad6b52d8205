#pragma once
// Work that can wait for a quiet moment: pictures a later scene will need, made ahead of time one
// job a frame, after the frame has been drawn, instead of all inside the frame that first needs
// them. Whoever needs a result first makes it at once (the jobs fill caches that make on demand
// anyway), so nothing depends on a job having run; one job a frame, never on a clock, so every
// run does the same work in the same frames.
#include <deque>
#include <functional>

#include "platform/engine/engine_system.h"

namespace engine {

class Engine;

class IdleWork : public EngineSystem {
 public:
  static IdleWork& Of(Engine& engine);

  void Add(std::function<void()> job) { jobs_.push_back(std::move(job)); }
  std::size_t pending() const { return jobs_.size(); }

  // The oldest job, at the end of the frame (after the frames' drawing when the renderer was
  // added first). A job added by a job runs in a later frame.
  void EndFrame() override;

 private:
  std::deque<std::function<void()>> jobs_;
};

}  // namespace engine
