/*
 * Filters SDL events down to one pointer and converts their positions to screen points. Mouse
 * events pass straight through once touch copies and other buttons are dropped. Finger events
 * depend on finger_, which is set by the first finger down and cleared when that finger lifts, so
 * events must be fed in order to the same translator.
 */
#include "platform/input/sdl_pointer_translator.h"

#include "platform/render/screen_space.h"

#include <SDL.h>

namespace engine {

namespace {

// Window coordinates are scaled to drawable pixels here and nowhere else; both SDL spaces count
// from the top-left, so the result becomes a screen point through screen_space.h.
Vec2 FromWindow(float x, float y, const PointerViewport& v) {
  // A 400-wide window with 800 drawable pixels maps x 100 to 200. A size of zero falls back to a
  // factor of 1 and avoids the division.
  const float sx = v.windowWidth > 0 ? float(v.pixelWidth) / float(v.windowWidth) : 1.0f;
  const float sy = v.windowHeight > 0 ? float(v.pixelHeight) / float(v.windowHeight) : 1.0f;
  return RenderPixelToScreenPoint({x * sx, y * sy}, {v.pixelWidth, v.pixelHeight});
}

// Touch coordinates are fractions of the window.
Vec2 FromTouch(float x, float y, const PointerViewport& v) {
  return RenderPixelToScreenPoint({x * float(v.pixelWidth), y * float(v.pixelHeight)}, {v.pixelWidth, v.pixelHeight});
}

}  // namespace

std::optional<PointerEvent> SdlPointerTranslator::Translate(const SDL_Event& event, const PointerViewport& viewport) {
  using Kind = PointerEvent::Kind;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const SDL_MouseButtonEvent& b = event.button;
      if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return std::nullopt;
      return PointerEvent{event.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up,
                          FromWindow(float(b.x), float(b.y), viewport)};
    }
    case SDL_MOUSEMOTION: {
      const SDL_MouseMotionEvent& m = event.motion;
      if (m.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      return PointerEvent{Kind::Move, FromWindow(float(m.x), float(m.y), viewport)};
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      const SDL_TouchFingerEvent& f = event.tfinger;
      if (f.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
      const Vec2 position = FromTouch(f.x, f.y, viewport);
      if (event.type == SDL_FINGERDOWN) {
        // Further fingers are ignored while one is tracked, and they do not take over when it
        // lifts; a new touch has to begin.
        if (finger_) return std::nullopt;
        finger_ = f.fingerId;
        return PointerEvent{Kind::Down, position};
      }
      // Drops motion and lifts of fingers that never became the pointer.
      if (!finger_ || *finger_ != f.fingerId) return std::nullopt;
      if (event.type == SDL_FINGERUP) {
        finger_.reset();
        return PointerEvent{Kind::Up, position};
      }
      return PointerEvent{Kind::Move, position};
    }
    default:
      return std::nullopt;
  }
}

}  // namespace engine
