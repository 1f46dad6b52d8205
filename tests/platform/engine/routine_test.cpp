/*
 * Tests coroutines and delayed calls that belong to a component: when they resume, what stops
 * them, and whether their frames are freed. Runner holds the sample coroutines and records frame
 * numbers or event names as they progress; the fixture gives each test a new engine with one
 * Runner in it. Tests start a routine, advance whole frames, and compare the records. Guards
 * inside two of the coroutines reveal when their frames are destroyed, and the engine's counts
 * show whether anything is left over.
 */
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace engine;

namespace {

// Sets a flag when the coroutine frame that holds it is torn down.
struct FrameGuard {
  // Must point to something that outlives the coroutine frame; here it is a flag in the Runner. It
  // is set on a normal finish as well as on a forced stop.
  bool* destroyed;
  ~FrameGuard() { *destroyed = true; }
};

// Sample coroutines plus the records they leave behind. Because the coroutines are member
// functions, they use the Runner through this and may not run once it is gone.
class Runner : public Component {
 public:
  std::vector<std::int64_t> resumedAt;
  std::vector<std::string> events;
  bool frameDestroyed = false;
  bool childDestroyed = false;

  Routine TwoWaits(double first, double second) {
    co_await WaitForSeconds(first);
    resumedAt.push_back(engine().time().frameCount);
    co_await WaitForSeconds(second);
    resumedAt.push_back(engine().time().frameCount);
  }

  Routine Forever() {
    FrameGuard guard{&frameDestroyed};
    for (;;) {
      co_await NextFrame();
      resumedAt.push_back(engine().time().frameCount);
    }
  }

  Routine Child() {
    FrameGuard guard{&childDestroyed};
    events.push_back("child begins");
    co_await WaitForSeconds(0.1);
    events.push_back("child ends");
  }

  Routine Parent() {
    events.push_back("parent begins");
    // Awaiting another Routine suspends the parent until the child has finished.
    co_await Child();
    events.push_back("parent resumes at frame " + std::to_string(engine().time().frameCount));
  }

  Routine StopsItself() {
    // StartRoutine runs the body at once, up to its first wait. This wait gives the test time to
    // store the returned handle in self before it is used below.
    co_await NextFrame();
    events.push_back("stopping");
    // An ordinary call, so control comes back here and goes on to the next co_await, which is
    // never resumed.
    StopRoutine(self);
    co_await NextFrame();
    events.push_back("never");
  }

  Routine Throws() {
    // Waiting first makes the exception surface while the engine is stepping, not inside
    // StartRoutine.
    co_await NextFrame();
    throw std::runtime_error("plate lost");
  }

  Routine WaitsFor(int kind) {
    switch (kind) {
      case 0: co_await WaitForSecondsRealtime(0.5); break;
      case 1: co_await WaitForFixedUpdate(); break;
      default: co_await WaitUntil([this] { return ready; }); break;
    }
    resumedAt.push_back(engine().time().frameCount);
  }

  bool ready = false;
  RoutineHandle self;
};

struct RoutineFixture : ::testing::Test {
  // Declaration order matters: the object is created from the engine and the runner from the
  // object.
  Engine engine;
  GameObject* object = engine.CreateObject("runner");
  Runner* runner = object->AddComponent<Runner>();
};

}  // namespace

TEST_F(RoutineFixture, WaitsResumeAtTheFramesTheirTimesFallOn) {
  engine.Step(1.0 / 60);  // started during frame 1, at t = 1/60
  // Frame 17 ends at 0.283 s, before the first wait is due at 0.292 s. The second wait ends
  // exactly on a frame boundary, 22/60 s, so a small rounding error could push it to frame 23.
  runner->StartRoutine(runner->TwoWaits(0.275, 0.2 / 3));
  engine.RunFrames(30, 60);
  // 1/60 + 0.275 is reached at frame 18 (0.3 s); 0.3 + 0.2/3 falls exactly on frame 22.
  EXPECT_EQ(runner->resumedAt, (std::vector<std::int64_t>{18, 22}));
}

TEST_F(RoutineFixture, OwnerDestroyedOrDeactivatedStopsTheRoutineAndFreesItsFrame) {
  runner->StartRoutine(runner->Forever());
  engine.RunFrames(2);
  EXPECT_EQ(runner->resumedAt.size(), 2u);
  object->SetActive(false);
  // The frame is freed inside SetActive, without waiting for another step.
  EXPECT_TRUE(runner->frameDestroyed);
  object->SetActive(true);
  engine.RunFrames(2);
  EXPECT_EQ(runner->resumedAt.size(), 2u) << "reactivation does not revive a stopped routine";

  runner->StartRoutine(runner->Forever());
  Ref<Runner> handle(runner);
  engine.Destroy(object);
  // The step carries out the pending destruction. The runner pointer is dead after it, so the
  // checks use the Ref and the engine's own count.
  engine.Step(0.01);
  EXPECT_FALSE(handle);
  EXPECT_EQ(engine.routines().liveRoutines(), 0u);
}

TEST_F(RoutineFixture, DisablingTheComponentKeepsItsRoutinesRunning) {
  runner->StartRoutine(runner->Forever());
  // Unlike deactivating the object, disabling only the component leaves its routines alone.
  runner->setEnabled(false);
  engine.RunFrames(3);
  EXPECT_EQ(runner->resumedAt.size(), 3u);
}

TEST_F(RoutineFixture, StopByHandleAndFromInside) {
  RoutineHandle h = runner->StartRoutine(runner->Forever());
  engine.RunFrames(1);
  runner->StopRoutine(h);
  EXPECT_TRUE(runner->frameDestroyed);
  engine.RunFrames(2);
  EXPECT_EQ(runner->resumedAt.size(), 1u);
  runner->StopRoutine(h);  // stopping twice is harmless

  runner->self = runner->StartRoutine(runner->StopsItself());
  engine.RunFrames(3);
  EXPECT_EQ(runner->events, (std::vector<std::string>{"stopping"}));
  EXPECT_FALSE(engine.routines().IsRunning(runner->self));
}

TEST_F(RoutineFixture, NestedRoutineRunsInsideItsParent) {
  runner->StartRoutine(runner->Parent());
  // Both first lines are there before any frame has run, so a nested routine also starts at once.
  EXPECT_EQ(runner->events, (std::vector<std::string>{"parent begins", "child begins"})) << "starts at once";
  engine.RunFrames(6, 60);  // 0.1 s
  // The parent resumes in the same frame in which its child ends, with no extra frame between
  // them.
  EXPECT_EQ(runner->events,
            (std::vector<std::string>{"parent begins", "child begins", "child ends", "parent resumes at frame 6"}));
  EXPECT_TRUE(runner->childDestroyed);

  runner->events.clear();
  // The child's normal finish has already set the flag, so it must be reset before the stop is
  // tested.
  runner->childDestroyed = false;
  RoutineHandle h = runner->StartRoutine(runner->Parent());
  runner->StopRoutine(h);
  EXPECT_TRUE(runner->childDestroyed) << "stopping the parent tears down the child";
}

TEST_F(RoutineFixture, OtherWaitKinds) {
  // Game time stands still at scale 0, but frames are still counted, and 30 of them at 60 per
  // second make 0.5 s of real time.
  engine.time().timeScale = 0;
  runner->StartRoutine(runner->WaitsFor(0));  // real time ignores the time scale
  engine.RunFrames(30, 60);
  EXPECT_EQ(runner->resumedAt, (std::vector<std::int64_t>{30}));
  engine.time().timeScale = 1;

  runner->resumedAt.clear();
  runner->StartRoutine(runner->WaitsFor(1));
  // No game time has passed so far, so two steps of 0.01 s are needed to reach the first fixed
  // step at 0.02 s.
  engine.Step(0.01);  // no fixed step yet
  EXPECT_TRUE(runner->resumedAt.empty());
  engine.Step(0.01);
  EXPECT_EQ(runner->resumedAt.size(), 1u);

  runner->resumedAt.clear();
  runner->StartRoutine(runner->WaitsFor(2));
  engine.RunFrames(3);
  EXPECT_TRUE(runner->resumedAt.empty());
  runner->ready = true;
  engine.RunFrames(1);
  EXPECT_EQ(runner->resumedAt.size(), 1u);
}

TEST_F(RoutineFixture, AFailingRoutineIsLoggedAndStopsAlone) {
  LogCapture log;
  runner->StartRoutine(runner->Throws());
  runner->StartRoutine(runner->Forever());
  // The exception must not escape from here, and the second routine must still resume in all three
  // frames.
  engine.RunFrames(3);
  EXPECT_TRUE(log.Contains("plate lost"));
  EXPECT_EQ(runner->resumedAt.size(), 3u);
}

TEST_F(RoutineFixture, StartingOnAnInactiveObjectDoesNothing) {
  object->SetActive(false);
  // The returned handle is false, and the count below shows that the refused coroutine is not
  // kept.
  EXPECT_FALSE(runner->StartRoutine(runner->Forever()));
  EXPECT_EQ(engine.routines().liveRoutines(), 0u);
}

TEST_F(RoutineFixture, DelayedCallsFireOnceOnTimeAndCancel) {
  std::vector<std::string> calls;
  runner->Invoke("a", 0.5f, [&] { calls.push_back("a@" + std::to_string(engine.time().frameCount)); });
  runner->Invoke("b", 0.25f, [&] { calls.push_back("b@" + std::to_string(engine.time().frameCount)); });
  runner->Invoke("c", 0.1f, [&] { calls.push_back("c"); });
  runner->CancelInvoke("c");
  EXPECT_TRUE(runner->IsInvoking("a"));
  object->SetActive(false);  // delayed calls keep going on an inactive object
  engine.RunFrames(40, 60);
  // At 60 frames per second 0.25 s is frame 15 and 0.5 s is frame 30, so the calls fire by due
  // time and not in the order they were made.
  EXPECT_EQ(calls, (std::vector<std::string>{"b@15", "a@30"}));
  EXPECT_FALSE(runner->IsInvoking("a"));

  calls.clear();
  runner->Invoke("x", 0.1f, [&] { calls.push_back("x"); });
  runner->Invoke("y", 0.1f, [&] { calls.push_back("y"); });
  // Without a name it cancels all of the component's pending Invoke calls.
  runner->CancelInvoke();
  engine.RunFrames(10, 60);
  EXPECT_TRUE(calls.empty());
}

TEST_F(RoutineFixture, DelayedCallsNeverRunOnADestroyedComponent) {
  int calls = 0;
  runner->Invoke("late", 0.1f, [&] { ++calls; });
  runner->DelayRealtime(0.1f, [&] { ++calls; });
  engine.Destroy(object);
  // The object is gone long before 0.1 s have passed, while 20 frames run to 0.33 s, well beyond
  // both due times.
  engine.RunFrames(20, 60);
  EXPECT_EQ(calls, 0);
  // The entries have been removed, not merely skipped.
  EXPECT_EQ(engine.routines().pendingCalls(), 0u);
}

TEST_F(RoutineFixture, RealtimeContinuationIgnoresTimeScaleAndCancelInvoke) {
  int calls = 0;
  engine.time().timeScale = 0;
  runner->DelayRealtime(0.2f, [&] { ++calls; });
  // Cancels named Invoke calls only; the real-time call stays and fires within 12 frames, which is
  // 0.2 s.
  runner->CancelInvoke();
  engine.RunFrames(12, 60);
  EXPECT_EQ(calls, 1);
}
