/*
 * Runs routines and delayed calls for components against the game and real clocks. Start runs a
 * routine up to its first wait; after that RunDue resumes those whose time, frame or condition has
 * come, and RunAfterFixedStep those waiting for a physics step. Stopping only marks a task
 * finished and frees its coroutines, and the entry itself is removed by Compact at the end of a
 * pass, so callbacks can stop routines while the list is being walked.
 */
#include "platform/engine/routine_scheduler.h"

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

#include <algorithm>

namespace engine {

namespace {

// Waits end when the clock reaches the due time. The tolerance (far below any frame time) keeps
// exact multiples of the frame time, and delays given in single precision, from slipping a frame
// through rounding.
constexpr double kTimeTolerance = 1e-6;

// A wait due at 0.5 also ends when summed frame times reach only 0.4999999.
bool Reached(double now, double due) { return now + kTimeTolerance >= due; }

}  // namespace

RoutineScheduler::~RoutineScheduler() {
  for (auto& task : tasks_) Destroy(*task);
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  Routine::Handle root = routine.release();
  // An empty routine gives a handle that tests false.
  if (!root) return {};
  auto task = std::make_unique<RoutineTask>();
  task->id = nextId_++;
  task->owner = Ref<Component>(&owner);
  task->scheduler = this;
  task->stack.push_back(root);
  // Waits find their task through the promise, so this must be set before the first resume.
  root.promise().task = task.get();
  RoutineTask* raw = task.get();
  tasks_.push_back(std::move(task));
  // The routine's first part runs before Start returns, so the caller has no handle yet while it
  // does.
  Resume(*raw);
  return RoutineHandle{raw->id};
}

void RoutineScheduler::Resume(RoutineTask& task) {
  task.wait = WaitKind::None;
  task.condition = nullptr;
  task.running = true;
  // The top of the stack is the innermost nested routine, the one that is actually waiting.
  task.stack.back().resume();
  task.running = false;
  Routine::Handle root = task.stack.front();
  // An error in a nested routine is rethrown in its parent, so one nobody catches ends up in the
  // root's promise. It is logged here and does not reach the engine.
  if (root.done()) {
    if (auto error = root.promise().error) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        LogError(std::string("routine stopped by an error: ") + e.what());
      } catch (...) {
        LogError("routine stopped by an unknown error");
      }
    }
    task.finished = true;
  }
  // Also covers a routine that stopped itself while running: Destroy could only mark it then, and
  // frees it now.
  if (task.finished) Destroy(task);
}

void RoutineScheduler::Destroy(RoutineTask& task) {
  task.finished = true;
  if (task.running) return;  // the routine asked for its own stop; it is torn down once it yields
  // Innermost first. A parent holds its child by a bare handle, so destroying the parent alone
  // would not free the child.
  for (auto it = task.stack.rbegin(); it != task.stack.rend(); ++it) it->destroy();
  task.stack.clear();
  task.condition = nullptr;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto& task : tasks_) {
    if (task->id == handle.id && !task->finished) {
      Destroy(*task);
      return;
    }
  }
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (auto& task : tasks_) {
    // Compares the stored pointer instead of get(), which would be null for an owner already gone.
    if (!task->finished && task->owner.rawUnchecked() == &owner) Destroy(*task);
  }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return std::any_of(tasks_.begin(), tasks_.end(),
                     [&](const auto& t) { return t->id == handle.id && !t->finished; });
}

std::size_t RoutineScheduler::liveRoutines() const {
  return static_cast<std::size_t>(
      std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->finished; }));
}

void RoutineScheduler::Invoke(Component& owner, std::string name, double delay, bool realtime,
                              std::function<void()> fn) {
  // The due time belongs to the clock chosen here, and realtime is stored so RunDue compares
  // against the same one.
  const double now = realtime ? time_.unscaledTime : time_.time;
  calls_.push_back(DelayedCall{nextId_++, Ref<Component>(&owner), std::move(name), now + delay, realtime,
                               std::move(fn)});
}

// A null name cancels all of the owner's game-time calls; realtime ones stay until Forget.
void RoutineScheduler::CancelInvoke(const Component& owner, const std::string* name) {
  std::erase_if(calls_, [&](const DelayedCall& c) {
    return c.owner.rawUnchecked() == &owner && !c.realtime && (!name || c.name == *name);
  });
}

bool RoutineScheduler::IsInvoking(const Component& owner, const std::string& name) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& c) {
    return c.owner.rawUnchecked() == &owner && !c.realtime && c.name == name;
  });
}

void RoutineScheduler::Forget(const Component& owner) {
  StopAll(owner);
  std::erase_if(calls_, [&](const DelayedCall& c) { return c.owner.rawUnchecked() == &owner; });
}

void RoutineScheduler::RunDue() {
  // Delayed calls first, earliest due first; one added or cancelled by another applies at once.
  std::vector<std::pair<double, std::uint64_t>> due;
  for (const auto& c : calls_) {
    if (Reached(c.realtime ? time_.unscaledTime : time_.time, c.due)) due.emplace_back(c.due, c.id);
  }
  // Pairs sort by due time, then by id, so calls due at the same moment run in the order they were
  // made.
  std::sort(due.begin(), due.end());
  for (const auto& [when, id] : due) {
    // Looked up again by id because an earlier call may have cancelled this one or moved the
    // entries. A call added during this loop is not in due, so it runs in a later pass at the
    // earliest.
    auto it = std::find_if(calls_.begin(), calls_.end(), [id = id](const DelayedCall& c) { return c.id == id; });
    if (it == calls_.end()) continue;
    DelayedCall call = std::move(*it);
    // Removed before it runs, so the function may add or cancel calls freely and can schedule
    // itself again under the same name.
    calls_.erase(it);
    if (call.owner) call.fn();
  }

  // Routines started during the loop are appended past count; they have already run their first
  // part in Start.
  const std::size_t count = tasks_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineTask* task = tasks_[i].get();
    if (task->finished) continue;
    if (!task->owner) {
      Destroy(*task);
      continue;
    }
    bool ready = false;
    switch (task->wait) {
      case WaitKind::GameSeconds: ready = Reached(time_.time, task->due); break;
      case WaitKind::RealSeconds: ready = Reached(time_.unscaledTime, task->due); break;
      case WaitKind::NextFrame: ready = time_.frameCount > task->frame; break;
      // The frame test comes first, so the condition is not called in the frame the wait began.
      case WaitKind::Condition: ready = time_.frameCount > task->frame && task->condition(); break;
      case WaitKind::FixedStep:
      case WaitKind::Nested:
      case WaitKind::None: break;
    }
    if (ready) Resume(*task);
  }
  Compact();
}

void RoutineScheduler::RunAfterFixedStep(std::int64_t fixedStep) {
  // Updated before anything resumes: a routine that waits again is stamped with this step and so
  // sleeps until the next one.
  fixedSteps_ = fixedStep;
  const std::size_t count = tasks_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineTask* task = tasks_[i].get();
    // A wait begun at step 7 is passed over while 7 is reported and resumes at 8.
    if (task->finished || task->wait != WaitKind::FixedStep || task->fixedStep >= fixedStep) continue;
    if (!task->owner) {
      Destroy(*task);
      continue;
    }
    Resume(*task);
  }
  Compact();
}

void RoutineScheduler::Compact() {
  // A running task is kept even when finished, since Resume still uses it after the coroutine
  // yields.
  std::erase_if(tasks_, [](const std::unique_ptr<RoutineTask>& t) { return t->finished && !t->running; });
}

}  // namespace engine
