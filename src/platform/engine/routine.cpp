/*
 * Connects coroutine suspension to the scheduler. A wait writes its kind and end point into the
 * routine's task and suspends; the scheduler later resumes the top of the task's stack. Awaiting
 * another routine pushes it on that stack and jumps straight into it, and its end jumps back to
 * the parent.
 */
#include "platform/engine/routine.h"

#include "platform/engine/routine_scheduler.h"

namespace engine {

namespace {

RoutineTask& TaskOf(Routine::Handle h) { return *h.promise().task; }

}  // namespace

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) const noexcept {
  // The root has no continuation, so control returns to the scheduler's Resume.
  if (auto parent = h.promise().continuation) return parent;
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) {
  RoutineTask& task = TaskOf(parent);
  child.promise().task = &task;
  child.promise().continuation = parent;
  task.stack.push_back(child);
  return child;
}

void Routine::NestedAwaiter::await_resume() {
  if (!child) return;
  RoutineTask& task = TaskOf(child);
  // Copied out first, because destroy() frees the promise that holds it; rethrowing then lets the
  // parent catch the child's error.
  std::exception_ptr error = child.promise().error;
  task.stack.pop_back();
  child.destroy();
  child = {};
  if (error) std::rethrow_exception(error);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  RoutineTask& task = TaskOf(h);
  task.wait = WaitKind::GameSeconds;
  // The end point is fixed when the wait begins: at game time 2.0, a wait of 0.5 is due at 2.5.
  task.due = task.scheduler->time().time + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  RoutineTask& task = TaskOf(h);
  task.wait = WaitKind::RealSeconds;
  task.due = task.scheduler->time().unscaledTime + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const {
  RoutineTask& task = TaskOf(h);
  task.wait = WaitKind::NextFrame;
  task.frame = task.scheduler->time().frameCount;
}

void WaitForFixedUpdate::await_suspend(Routine::Handle h) const {
  RoutineTask& task = TaskOf(h);
  task.wait = WaitKind::FixedStep;
  task.fixedStep = task.scheduler->fixedStepCount();
}

void WaitUntil::await_suspend(Routine::Handle h) {
  RoutineTask& task = TaskOf(h);
  task.wait = WaitKind::Condition;
  // Noting the current frame puts off the first check until frameCount has moved on.
  task.frame = task.scheduler->time().frameCount;
  task.condition = std::move(condition);
}

}  // namespace engine
