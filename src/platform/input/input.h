#pragma once
// The primary pointer as the game reads it, latched once per frame at the frame's start. Events
// arrive between frames from the platform (the SDL translator) or from a script; a press is seen on
// exactly one frame, however many events it came in, so one touch is never handled twice. Button 0
// is the primary pointer; other buttons are never pressed.
#include "platform/engine/engine_system.h"
#include "platform/input/pointer_event.h"
#include "platform/input/scripted_pointer.h"

#include <vector>

namespace engine {

class Engine;

class Input final : public EngineSystem {
 public:
  // The engine's input, added to its systems on first use.
  static Input& Of(Engine& engine);

  explicit Input(Engine& engine) : engine_(engine) {}

  // Went down during the frame (true on that one frame).
  bool GetMouseButtonDown(int button) const { return button == 0 && pressed_; }
  // Held at the frame's start, or pressed during it.
  bool GetMouseButton(int button) const { return button == 0 && (held_ || pressed_); }
  // Came up during the frame.
  bool GetMouseButtonUp(int button) const { return button == 0 && released_; }
  // Last known pointer position as a screen point: drawable pixels, (0, 0) bottom-left, y up
  // (see platform/render/screen_space.h).
  Vec2 mousePosition() const { return position_; }

  // The events latched at this frame's start, in the order they happened (the UI is fed these).
  const std::vector<PointerEvent>& frameEvents() const { return frame_; }

  // Queues an event for the next frame.
  void Push(const PointerEvent& event) { queued_.push_back(event); }
  ScriptedPointer& scripted() { return scripted_; }

  void BeginFrame() override;

 private:
  Engine& engine_;
  ScriptedPointer scripted_;
  std::vector<PointerEvent> queued_;
  std::vector<PointerEvent> frame_;
  bool held_ = false;
  bool pressed_ = false;
  bool released_ = false;
  Vec2 position_{};
};

}  // namespace engine
