/*
 * Checks who runs work given to StartBeside: a side thread between frames, or the collecting
 * thread when get() comes first. SideWorkGate holds side threads back from BeginFrame to EndFrame,
 * and comparing thread ids shows which side did the work.
 */
#include "platform/engine/side_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

#include "platform/engine/engine.h"

using namespace engine;

namespace {

// Side threads take only time nothing else wants; the test thread sleeps to leave them some.
void WaitForSideWork() {
  while (SideWorkPending() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

class SideWorkTest : public testing::TestWithParam<SideThreads> {};

TEST_P(SideWorkTest, GivesEachResultOnceWhetherCollectedAtOnceOrLater) {
  std::atomic<int> runs = 0;
  // The comma counts the run and then returns 7, so work done twice would show in runs.
  auto early = StartBeside(GetParam(), [&] { return ++runs, 7; });
  EXPECT_EQ(early.get(), 7);
  auto late = StartBeside(GetParam(), [&] { return ++runs, 8; });
  WaitForSideWork();
  EXPECT_EQ(late.get(), 8);
  EXPECT_EQ(runs, 2);

  auto failing = StartBeside(GetParam(), []() -> int { throw std::runtime_error("broken picture"); });
  WaitForSideWork();
  EXPECT_THROW(failing.get(), std::runtime_error) << "what the work threw reaches its collector";
}

INSTANTIATE_TEST_SUITE_P(Threads, SideWorkTest, testing::Values(SideThreads::available, SideThreads::none),
                         [](const testing::TestParamInfo<SideThreads>& info) {
                           return info.param == SideThreads::available ? "Beside" : "WhenCollected";
                         });

TEST(SideWork, WorkWaitingForASideThreadIsDoneByItsCollectorAndLeftUndoneWhenDropped) {
  Engine engine;
  SideWorkGate& gate = SideWorkGate::Of(engine);
  EXPECT_EQ(&SideWorkGate::Of(engine), &gate) << "one per engine";
  const std::thread::id game = std::this_thread::get_id();

  // While a frame runs no side thread begins anything, so both jobs are still waiting.
  gate.BeginFrame();
  std::atomic<int> dropped = 0;
  // The returned handle is dropped at the end of this statement, while the gate is still shut, so
  // the job loses its collector before it could begin.
  StartBeside(SideThreads::available, [&] { ++dropped; });
  auto asked = StartBeside(SideThreads::available, [] { return std::this_thread::get_id(); });
  // Waiting for a side thread here would never end, as the gate opens only after this line.
  EXPECT_EQ(asked.get(), game) << "asked for inside the frame, it is made there at once";
  gate.EndFrame();
  WaitForSideWork();
  EXPECT_EQ(dropped, 0) << "nobody wants it any more";

  // Between frames a side thread takes the work, at the lowest priority.
  auto beside = StartBeside(SideThreads::available, [] {
#ifdef __linux__
    EXPECT_EQ(sched_getscheduler(0), SCHED_IDLE);
#endif
    return std::this_thread::get_id();
  });
  WaitForSideWork();
  EXPECT_NE(beside.get(), game);
#ifdef __linux__
  EXPECT_NE(sched_getscheduler(0), SCHED_IDLE) << "the collecting thread keeps its own priority";
#endif
}

TEST(SideWork, AGateGoneInTheMiddleOfAFrameLetsTheSideThreadsOn) {
  {
    Engine engine;
    // The engine is destroyed with no EndFrame. Were the gate to stay shut, the job below would
    // stay pending and WaitForSideWork would loop forever.
    SideWorkGate::Of(engine).BeginFrame();
  }
  auto beside = StartBeside(SideThreads::available, [] { return std::this_thread::get_id(); });
  WaitForSideWork();
  EXPECT_NE(beside.get(), std::this_thread::get_id());
}

}  // namespace
