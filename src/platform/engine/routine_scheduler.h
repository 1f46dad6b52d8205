#pragma once
// Runs routines and delayed calls. Every entry is tied to its owning component through a handle,
// so nothing ever resumes on a component that no longer exists.
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/time.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;

struct RoutineTask {
  std::uint64_t id = 0;
  Ref<Component> owner;
  class RoutineScheduler* scheduler = nullptr;
  std::vector<Routine::Handle> stack;  // outermost first; the innermost is the one waiting
  WaitKind wait = WaitKind::None;
  double due = 0;
  std::int64_t frame = 0;
  std::int64_t fixedStep = 0;
  std::function<bool()> condition;
  bool running = false;
  bool finished = false;
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Component& owner);
  bool IsRunning(RoutineHandle handle) const;

  void Invoke(Component& owner, std::string name, double delay, bool realtime, std::function<void()> fn);
  void CancelInvoke(const Component& owner, const std::string* name);
  bool IsInvoking(const Component& owner, const std::string& name) const;
  // Forgets everything of a component being destroyed.
  void Forget(const Component& owner);

  // Frame phases.
  void RunDue();
  void RunAfterFixedStep(std::int64_t fixedStep);

  const Time& time() const { return time_; }
  std::int64_t fixedStepCount() const { return fixedSteps_; }
  std::size_t liveRoutines() const;
  std::size_t pendingCalls() const { return calls_.size(); }

 private:
  struct DelayedCall {
    std::uint64_t id;
    Ref<Component> owner;
    std::string name;
    double due;
    bool realtime;
    std::function<void()> fn;
  };

  void Resume(RoutineTask& task);
  void Destroy(RoutineTask& task);
  void Compact();

  const Time& time_;
  std::uint64_t nextId_ = 1;
  std::int64_t fixedSteps_ = 0;
  std::vector<std::unique_ptr<RoutineTask>> tasks_;
  std::vector<DelayedCall> calls_;
};

}  // namespace engine
