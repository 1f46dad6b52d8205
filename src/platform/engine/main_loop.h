#pragma once
// Drives the engine from the real clock: measures each frame and paces to the target rate.
#include <functional>

namespace engine {

class Engine;

struct MainLoopOptions {
  double targetFps = 60;
  // Called once per frame before the step; the loop ends when it returns false.
  std::function<bool()> keepRunning;
  // When above 0, the loop ends right after that many frames instead of pacing out the last one.
  long maxFrames = 0;
};

// Returns the number of frames run.
long RunMainLoop(Engine& engine, const MainLoopOptions& options);

}  // namespace engine
