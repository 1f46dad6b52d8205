/*
 * Hands each pointer event of the frame, in order and converted to render pixels, to the UI event
 * system, and remembers whether a press landed on the interface.
 */
#include "platform/ui/ui_pointer_bridge.h"

#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/render/screen_space.h"
#include "platform/ui/ui_event_system.h"

namespace engine::ui {

namespace {

PointerPhase PhaseOf(engine::PointerEvent::Kind kind) {
  switch (kind) {
    case engine::PointerEvent::Kind::Down:
      return PointerPhase::Down;
    case engine::PointerEvent::Kind::Up:
      return PointerPhase::Up;
    case engine::PointerEvent::Kind::Move:
      // Move shares the final return, which gives the function a result on every path.
      break;
  }
  return PointerPhase::Move;
}

}  // namespace

UiPointerBridge& UiPointerBridge::Of(Engine& engine) {
  if (auto* bridge = engine.FindSystem<UiPointerBridge>()) return *bridge;
  Input::Of(engine);
  UiEventSystem::Of(engine);
  return engine.AddSystem<UiPointerBridge>(engine);
}

void UiPointerBridge::BeginFrame() {
  pressBeganOverUi_ = false;
  const PixelSize size = Screen::Of(engine_).size();
  UiEventSystem& events = UiEventSystem::Of(engine_);
  for (const engine::PointerEvent& event : Input::Of(engine_).frameEvents()) {
    const PointerPhase phase = PhaseOf(event.kind);
    events.Feed({phase, ScreenPointToRenderPixel(event.position, size)});
    // Read straight after the down, because an up later in this loop clears pressIsOverUi. Once
    // set, the flag holds until the next BeginFrame.
    if (phase == PointerPhase::Down && events.pressIsOverUi()) pressBeganOverUi_ = true;
  }
}

}  // namespace engine::ui
