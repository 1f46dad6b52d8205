#pragma once
// Work handed to other threads and collected later. The side threads run at the lowest scheduling
// priority and, where the engine has a SideWorkGate, begin work only between frames, so on a phone
// with one or two cores they take the time the game's frames leave over and never hold a frame
// back. Work no side thread has begun by the time it is collected is done at once by the
// collecting thread: a result asked for early is made at the asker's priority, not behind whatever
// else is busy. Where no thread can be started (the browser build has none, or the system refuses
// one) the work is deferred: it runs when collected, on the collecting thread. The browser's C++
// library must be asked for deferred work outright: asked for a thread "or else deferred", it
// tries the thread, and the failed start releases a shared state that waits for a run that never
// comes, so the page's one thread spins there for ever.
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/engine/engine_system.h"

namespace engine {

class Engine;

enum class SideThreads { available, none };

#ifdef __EMSCRIPTEN__
inline constexpr SideThreads kSideThreads = SideThreads::none;
#else
inline constexpr SideThreads kSideThreads = SideThreads::available;
#endif

// Hands a task to the process's side threads (started on first use, one fewer than the cores, at
// least one; idle class on Linux and Android, the default priority elsewhere). False where no side
// thread could be started: the task is not kept.
bool RunOnSideThread(std::function<void()> task);

// Tasks handed to the side threads and not yet ended: what a frame loop standing in for the
// display's wait looks at to leave them the rest of the frame.
std::size_t SideWorkPending();

// Holds the side threads back while the engine's frame runs: a task is begun only between frames
// (a task already begun runs on). The idle class alone does not guard a long frame: once the
// frame's thread has used up its turn, the scheduler may hand a waiting idle-class thread the core
// until its next tick.
class SideWorkGate : public EngineSystem {
 public:
  static SideWorkGate& Of(Engine& engine);
  ~SideWorkGate() override;

  void BeginFrame() override;
  void EndFrame() override;

 private:
  bool closed_ = false;  // added in the middle of a frame, it did not close it
};

namespace side_work {

// One piece of work that either a side thread or the collector does, whichever takes it first.
template <class Work>
class Job {
 public:
  using Result = std::invoke_result_t<Work&>;

  explicit Job(Work work) : work_(std::move(work)) {}

  // Claimed by whoever runs the work; a claim made by giving the job up means nobody does.
  bool Take() { return !taken_.exchange(true); }

  Result Collect() {
    if (Take()) return work_();
    return made_.get();
  }

  void Deliver() {
    try {
      if constexpr (std::is_void_v<Result>) {
        work_();
        promise_.set_value();
      } else {
        promise_.set_value(work_());
      }
    } catch (...) {
      promise_.set_exception(std::current_exception());
    }
  }

 private:
  Work work_;
  std::atomic<bool> taken_{false};
  std::promise<Result> promise_;
  std::future<Result> made_ = promise_.get_future();
};

// The collector's hold on a job; let go uncollected, it gives the job up, so a side thread that
// has not begun it never does (one that has finishes on its own, keeping the job alive).
template <class Work>
struct Claim {
  std::shared_ptr<Job<Work>> job;

  explicit Claim(std::shared_ptr<Job<Work>> held) : job(std::move(held)) {}
  Claim(Claim&&) noexcept = default;
  Claim& operator=(Claim&&) = delete;
  ~Claim() {
    if (job) job->Take();
  }
};

}  // namespace side_work

// Starts work on a side thread where threads are available, or defers it until it is collected.
// The future, collected, gives the work's result (or rethrows what it threw).
template <class Work>
std::future<std::invoke_result_t<std::decay_t<Work>>> StartBeside(SideThreads threads, Work&& work) {
  if (threads == SideThreads::none) return std::async(std::launch::deferred, std::forward<Work>(work));
  auto job = std::make_shared<side_work::Job<std::decay_t<Work>>>(std::forward<Work>(work));
  RunOnSideThread([job] {
    if (job->Take()) job->Deliver();
  });
  return std::async(std::launch::deferred,
                    [claim = side_work::Claim<std::decay_t<Work>>(std::move(job))] { return claim.job->Collect(); });
}

}  // namespace engine
