/*
 * Steps the engine by measured time, then sleeps until a deadline one frame budget after the last.
 */
#include "platform/engine/main_loop.h"

#include "platform/engine/engine.h"

#include <chrono>
#include <thread>

namespace engine {

long RunMainLoop(Engine& engine, const MainLoopOptions& options) {
  using Clock = std::chrono::steady_clock;
  const auto frameBudget = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / options.targetFps));
  auto last = Clock::now();
  auto nextFrame = last;
  long frames = 0;
  // An empty keepRunning never stops the loop, leaving that to maxFrames.
  while (!options.keepRunning || options.keepRunning()) {
    const auto now = Clock::now();
    engine.Step(std::chrono::duration<double>(now - last).count());
    last = now;
    ++frames;
    if (options.maxFrames > 0 && frames >= options.maxFrames) break;
    // Counted from the previous deadline, not from now, so a slightly late wake shortens the next
    // sleep: at 50 fps, waking 1 ms late leaves 19 ms.
    nextFrame += frameBudget;
    const auto after = Clock::now();
    if (nextFrame > after) {
      std::this_thread::sleep_until(nextFrame);
    } else {
      nextFrame = after;  // running late: do not try to catch up with a burst of frames
    }
  }
  return frames;
}

}  // namespace engine
