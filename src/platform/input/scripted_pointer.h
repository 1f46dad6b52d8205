#pragma once
// Pointer input from a script, for tests and headless runs: presses and releases due at given
// moments of unscaled time. Steps are played in the order they were queued; a step waits for the
// ones before it.
#include "platform/input/pointer_event.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace engine {

class ScriptedPointer {
 public:
  // Down at the first frame whose unscaled time reaches atTime, up on the frame after.
  void Tap(Vec2 screen, double atTime = 0);
  void Press(Vec2 screen, double atTime = 0);
  void Move(Vec2 screen, double atTime = 0);
  void Release(double atTime = 0);
  bool finished() const { return steps_.empty(); }

  // Moves the steps that are due at this frame into out.
  void Emit(double unscaledTime, std::int64_t frame, std::vector<PointerEvent>& out);

 private:
  struct Step {
    PointerEvent event;
    double atTime = 0;
    bool nextFrame = false;  // due no earlier than the frame after the previous step
  };
  std::deque<Step> steps_;
  Vec2 last_{};
  std::int64_t lastEmitFrame_ = -1;
};

}  // namespace engine
