/*
 * Latches queued pointer events at the frame's start and derives the button state and position
 * from them.
 */
#include "platform/input/input.h"

#include "platform/engine/engine.h"

#include <utility>

namespace engine {

Input& Input::Of(Engine& engine) {
  if (auto* input = engine.FindSystem<Input>()) return *input;
  return engine.AddSystem<Input>(engine);
}

void Input::BeginFrame() {
  const Time& time = engine_.time();
  // Must precede the swap, so that scripted steps due now join this frame, after events already
  // pushed.
  scripted_.Emit(time.unscaledTime, time.frameCount, queued_);
  pressed_ = released_ = false;
  frame_.clear();
  std::swap(frame_, queued_);
  for (const PointerEvent& event : frame_) {
    position_ = event.position;
    switch (event.kind) {
      case PointerEvent::Kind::Down:
        // A repeated Down is no new press. Down and Up in one batch set both flags and leave held_
        // false.
        if (!held_) pressed_ = true;
        held_ = true;
        break;
      case PointerEvent::Kind::Up:
        if (held_) released_ = true;
        held_ = false;
        break;
      case PointerEvent::Kind::Move:
        break;
    }
  }
}

}  // namespace engine
