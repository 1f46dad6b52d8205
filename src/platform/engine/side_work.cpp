#include "platform/engine/side_work.h"

#include "platform/engine/engine.h"

#include <algorithm>
#include <deque>
#include <latch>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#endif

namespace engine {
namespace {

// The idle class runs only on a core nothing else wants. A thread may always lower itself but is
// not let back up, so the same threads serve every task.
void LowerThisThread() {
#ifdef __linux__
  const sched_param lowest{};
  pthread_setschedparam(pthread_self(), SCHED_IDLE, &lowest);
#endif
}

class SidePool {
 public:
  static SidePool& Shared() {
    static SidePool pool;
    return pool;
  }

  ~SidePool() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    Signal();
    for (std::thread& thread : threads_) thread.join();
  }

  bool Add(std::function<void()> task) {
    std::call_once(started_, [this] { StartThreads(); });
    if (threads_.empty()) return false;
    {
      const std::lock_guard lock(mutex_);
      tasks_.push_back(std::move(task));
      ++pending_;
    }
    Signal();
    return true;
  }

  std::size_t pending() const { return pending_.load(); }

  void FrameBegun() { ++framesRunning_; }

  // Only with work waiting: a wake is a system call, and most frames leave nothing behind.
  void FrameEnded() {
    if (--framesRunning_ == 0 && pending_.load() > 0) Signal();
  }

 private:
  // A new thread runs at the normal priority until it lowers itself, and a thread lowered while it
  // holds the core keeps it until the scheduler moves on: made per task, each would take that much
  // from a frame of play. So the threads are made once, on first use, and the first task waits
  // until every one has lowered itself; from then on a task wakes a thread in the idle class.
  void StartThreads() {
    const unsigned count = std::max(2u, std::thread::hardware_concurrency()) - 1;
    std::latch lowered(count);
    for (unsigned i = 0; i < count; ++i) {
      try {
        threads_.emplace_back([this, &lowered] {
          LowerThisThread();
          lowered.count_down();
          Serve();
        });
      } catch (const std::system_error&) {
        lowered.count_down(count - i);  // as many as the system gives
        break;
      }
    }
    lowered.wait();
  }

  // The threads are woken through a bare futex, not a condition variable: waking a condition
  // variable's waiters may wait for them to run, and idle-class threads run only once the waker
  // has stopped.
  void Signal() {
    ++signal_;
    signal_.notify_all();
  }

  void Serve() {
    while (true) {
      const unsigned seen = signal_.load();
      std::function<void()> task;
      {
        const std::lock_guard lock(mutex_);
        if (stopping_) return;
        if (framesRunning_.load() == 0 && !tasks_.empty()) {
          task = std::move(tasks_.front());
          tasks_.pop_front();
        }
      }
      if (!task) {
        signal_.wait(seen);
        continue;
      }
      task();
      task = nullptr;
      --pending_;
    }
  }

  std::mutex mutex_;  // the tasks and stopping_
  std::deque<std::function<void()>> tasks_;
  std::vector<std::thread> threads_;
  std::atomic<std::size_t> pending_{0};
  std::atomic<int> framesRunning_{0};
  std::atomic<unsigned> signal_{0};
  std::once_flag started_;
  bool stopping_ = false;
};

}  // namespace

bool RunOnSideThread(std::function<void()> task) { return SidePool::Shared().Add(std::move(task)); }

std::size_t SideWorkPending() { return SidePool::Shared().pending(); }

SideWorkGate& SideWorkGate::Of(Engine& engine) {
  if (auto* gate = engine.FindSystem<SideWorkGate>()) return *gate;
  return engine.AddSystem<SideWorkGate>();
}

SideWorkGate::~SideWorkGate() {
  if (closed_) SidePool::Shared().FrameEnded();
}

void SideWorkGate::BeginFrame() {
  closed_ = true;
  SidePool::Shared().FrameBegun();
}

void SideWorkGate::EndFrame() {
  if (!closed_) return;
  closed_ = false;
  SidePool::Shared().FrameEnded();
}

}  // namespace engine
