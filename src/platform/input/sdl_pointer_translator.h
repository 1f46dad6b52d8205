#pragma once
// Turns SDL's mouse and touch events into primary-pointer events. SDL mirrors every touch as a
// synthetic mouse event (and can mirror the mouse as touches); those copies are dropped, so a tap
// counts once. Of several fingers only the first one down is the pointer until it lifts.
#include "platform/input/pointer_event.h"

#include <cstdint>
#include <optional>

union SDL_Event;

namespace engine {

// The window in SDL's window coordinates and its drawable size in pixels (they differ on high-DPI
// screens).
struct PointerViewport {
  int windowWidth = 0, windowHeight = 0;
  int pixelWidth = 0, pixelHeight = 0;
};

class SdlPointerTranslator {
 public:
  std::optional<PointerEvent> Translate(const SDL_Event& event, const PointerViewport& viewport);

 private:
  std::optional<std::int64_t> finger_;  // the finger that is the pointer
};

}  // namespace engine
