#include "platform/engine/main_loop.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"

using namespace engine;

// The loop's pacing reads the real clock, so these run it far above any real frame rate and check
// only what was run, never how long it took.
TEST(MainLoop, EndsRightAfterItsLastFrameOrWhenAskedBeforeOne) {
  struct Case {
    long maxFrames;
    int stopBefore;  // keepRunning says no on this call (0: never)
    long frames;
    int asked;
  };
  const Case cases[] = {
      {3, 0, 3, 3},  // the last frame is not followed by another question, nor a wait
      {0, 5, 4, 5},
      {10, 2, 1, 2},
  };
  for (const Case& c : cases) {
    Engine engine;
    int asked = 0;
    const long frames = RunMainLoop(engine, {.targetFps = 1e9, .keepRunning = [&] { return ++asked != c.stopBefore; },
                                             .maxFrames = c.maxFrames});
    EXPECT_EQ(frames, c.frames) << c.maxFrames << " " << c.stopBefore;
    EXPECT_EQ(asked, c.asked) << c.maxFrames << " " << c.stopBefore;
    EXPECT_EQ(engine.time().frameCount, c.frames);
  }
}
