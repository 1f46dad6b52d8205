#pragma once
// Feeds the UI event system from the engine's pointer input at the start of every frame, right
// after Input has latched the frame's events, so controls react before any Update runs. Input
// speaks screen points (bottom-left, y up) and the UI render pixels (top-left, y down): this is
// where the one converts into the other, through screen_space.h and the Screen's current size.
// Window-to-drawable pixel scaling has already happened in the SDL translator.
#include "platform/engine/engine_system.h"

namespace engine {
class Engine;
}

namespace engine::ui {

class UiPointerBridge final : public EngineSystem {
 public:
  // Adds Input and the UI event system first when missing, so Input latches before the bridge reads.
  static UiPointerBridge& Of(Engine& engine);

  explicit UiPointerBridge(Engine& engine) : engine_(engine) {}

  // Whether a press that began this frame began on a UI element: the board ignores such a tap even
  // when it was released within the same frame.
  bool pressBeganOverUi() const { return pressBeganOverUi_; }

  void BeginFrame() override;

 private:
  Engine& engine_;
  bool pressBeganOverUi_ = false;
};

}  // namespace engine::ui
