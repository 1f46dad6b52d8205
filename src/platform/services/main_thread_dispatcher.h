#pragma once
// Hands work from any thread (or from a simulated service's timer) to the main thread. Actions wait
// in a lock-guarded first-in first-out queue and run at the start of the next frame, in order.
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/engine/engine_system.h"

namespace engine {

class Engine;

class MainThreadDispatcher final : public EngineSystem {
 public:
  explicit MainThreadDispatcher(Engine& engine) : engine_(engine) {}

  // The engine's dispatcher, added on first use.
  static MainThreadDispatcher& Of(Engine& engine);

  // Safe from any thread.
  void Enqueue(std::function<void()> action);
  // Runs at the first frame that starts at least this many real seconds from now (main thread only:
  // the delay is measured on the engine's unscaled clock).
  void EnqueueAfter(double seconds, std::function<void()> action);

  std::size_t pendingCount() const;

  void BeginFrame() override;

 private:
  struct Timed {
    double due;
    std::uint64_t order;
    std::function<void()> action;
  };

  Engine& engine_;
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
  std::vector<Timed> timed_;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
