#pragma once
// The one game clock. The engine advances it once per frame; everything reads it from here.
#include <cstdint>

namespace engine {

struct Time {
  // Seconds since start, scaled by timeScale; during a fixed step, the fixed step's time.
  double time = 0;
  double unscaledTime = 0;
  // Time at the start of the current (or last) fixed step.
  double fixedTime = 0;
  // Seconds the current frame advanced, scaled; inside FixedUpdate this is fixedDeltaTime.
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  double fixedDeltaTime = 0.02;
  // Longest frame the game time will advance by; a long stall does not explode into fixed steps.
  float maximumDeltaTime = 1.0f / 3.0f;
  std::int64_t frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace engine
