/*
 * Steps an engine frame by frame and checks which queued jobs have run after each.
 */
#include "platform/engine/idle_work.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/engine.h"

using namespace engine;

TEST(IdleWork, RunsOneJobAFrameInTheOrderGivenAndLaterJobsInLaterFrames) {
  Engine engine;
  IdleWork& work = IdleWork::Of(engine);
  EXPECT_EQ(&IdleWork::Of(engine), &work) << "one per engine";
  std::string done;
  work.Add([&] { done += "a"; });
  work.Add([&] {
    done += "b";
    work.Add([&] { done += "d"; });
  });
  work.Add([&] { done += "c"; });
  // "d" is queued while "b" runs, behind "c", so it comes in frame 4; frame 5 finds nothing left.
  const std::string expected[] = {"a", "ab", "abc", "abcd", "abcd"};
  for (const std::string& after : expected) {
    engine.Step(1.0 / 60);
    EXPECT_EQ(done, after);
  }
  EXPECT_EQ(work.pending(), 0u);
}
