/*
 * Plays queued pointer steps into the input's event list, strictly from the front, so a later step
 * never overtakes one that is still waiting.
 */
#include "platform/input/scripted_pointer.h"

namespace engine {

namespace {

// Frame times are sums of frame lengths; a step due "at 0.5 s" must not miss the frame at 0.4999999.
constexpr double kTimeTolerance = 1e-9;

}  // namespace

void ScriptedPointer::Tap(Vec2 screen, double atTime) {
  Press(screen, atTime);
  steps_.push_back({{PointerEvent::Kind::Up, screen}, atTime, true});
}

void ScriptedPointer::Press(Vec2 screen, double atTime) {
  last_ = screen;
  steps_.push_back({{PointerEvent::Kind::Down, screen}, atTime, false});
}

void ScriptedPointer::Move(Vec2 screen, double atTime) {
  last_ = screen;
  steps_.push_back({{PointerEvent::Kind::Move, screen}, atTime, false});
}

// The position is fixed when the release is queued: that of the latest press or move queued before
// it.
void ScriptedPointer::Release(double atTime) { steps_.push_back({{PointerEvent::Kind::Up, last_}, atTime, true}); }

void ScriptedPointer::Emit(double unscaledTime, std::int64_t frame, std::vector<PointerEvent>& out) {
  while (!steps_.empty()) {
    const Step& step = steps_.front();
    if (step.atTime > unscaledTime + kTimeTolerance) return;
    // Keeps a tap's Up off the frame of its Down: both are due at 0.5, but if Down goes out on
    // frame 30, Up waits for 31.
    if (step.nextFrame && lastEmitFrame_ == frame) return;
    out.push_back(step.event);
    lastEmitFrame_ = frame;
    steps_.pop_front();
  }
}

}  // namespace engine
