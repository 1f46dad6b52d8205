#pragma once
// Turns SDL's mouse and touch events into primary-pointer events. SDL mirrors every touch as a
// synthetic mouse event (and can mirror the mouse as touches); those copies are dropped, so a tap
// counts once. Of several fingers only the first one down is the pointer until it lifts.
//
// Positions are in the pixels of the column the game draws in (the whole drawable unless the window
// keeps the game upright). A press that begins beside the column reaches nothing, nor do its moves
// and release; any other position beside it (a press dragged out of the column, the mouse hovering)
// is put on the column's nearest edge, so a release still arrives where the game can see it.
#include "platform/input/pointer_event.h"
#include "platform/render/render_backend.h"

#include <cstdint>
#include <optional>

union SDL_Event;

namespace engine {

// The window in SDL's window coordinates and its drawable size in pixels (they differ on high-DPI
// screens), and the drawable pixels the game draws in, from the top-left (empty: all of them).
struct PointerViewport {
  int windowWidth = 0, windowHeight = 0;
  int pixelWidth = 0, pixelHeight = 0;
  ScreenRect column{};
};

class SdlPointerTranslator {
 public:
  std::optional<PointerEvent> Translate(const SDL_Event& event, const PointerViewport& viewport);

 private:
  std::optional<std::int64_t> finger_;  // the finger that is the pointer
  bool mouseHeldBeside_ = false;        // the mouse button went down beside the column
};

}  // namespace engine
