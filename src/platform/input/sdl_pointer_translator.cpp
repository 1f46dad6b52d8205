/*
 * Each event goes through the same stages: SDL's mirrored copies are dropped, the position is
 * scaled to drawable pixels, then moved into the column and turned into a screen point. The mouse
 * and the fingers keep separate state, which ties a press to its later moves and release, so
 * events must be passed in the order they happened.
 */
#include "platform/input/sdl_pointer_translator.h"

#include "platform/render/screen_space.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Window coordinates are scaled to drawable pixels (from the top-left) here and nowhere else.
Vec2 FromWindow(float x, float y, const PointerViewport& v) {
  // A window 800 wide with 1600 drawable pixels gives 2, so x = 100 becomes 200. A zero size falls
  // back to 1 instead of dividing by zero.
  const float sx = v.windowWidth > 0 ? float(v.pixelWidth) / float(v.windowWidth) : 1.0f;
  const float sy = v.windowHeight > 0 ? float(v.pixelHeight) / float(v.windowHeight) : 1.0f;
  return {x * sx, y * sy};
}

// Touch coordinates are fractions of the window.
Vec2 FromTouch(float x, float y, const PointerViewport& v) { return {x * float(v.pixelWidth), y * float(v.pixelHeight)}; }

ScreenRect ColumnOf(const PointerViewport& v) {
  return v.column.width > 0 && v.column.height > 0 ? v.column : ScreenRect{0, 0, v.pixelWidth, v.pixelHeight};
}

// The right edge is exclusive: with x = 100 and width 200, pixel 299 is inside and 300 is beside.
// Height is not tested.
bool Beside(Vec2 pixel, const ScreenRect& column) { return pixel.x < column.x || pixel.x >= column.x + column.width; }

// A drawable pixel as a screen point of the column, no further out across than its edges; both
// SDL spaces count from the top-left, so it becomes a screen point through screen_space.h.
Vec2 InColumn(Vec2 pixel, const ScreenRect& column) {
  // For that same column, pixel 350 gives 250, clamped to 200. Only x is clamped; y may lie
  // outside the column.
  const Vec2 inside{std::clamp(pixel.x - float(column.x), 0.0f, float(column.width)), pixel.y - float(column.y)};
  return RenderPixelToScreenPoint(inside, {column.width, column.height});
}

}  // namespace

std::optional<PointerEvent> SdlPointerTranslator::Translate(const SDL_Event& event, const PointerViewport& viewport) {
  using Kind = PointerEvent::Kind;
  const ScreenRect column = ColumnOf(viewport);
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const SDL_MouseButtonEvent& b = event.button;
      if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return std::nullopt;
      const Vec2 pixel = FromWindow(float(b.x), float(b.y), viewport);
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        mouseHeldBeside_ = Beside(pixel, column);
        if (mouseHeldBeside_) return std::nullopt;
        return PointerEvent{Kind::Down, InColumn(pixel, column)};
      }
      // Reads and clears the flag in one step, so this release is dropped but later hover moves
      // pass again.
      if (std::exchange(mouseHeldBeside_, false)) return std::nullopt;
      return PointerEvent{Kind::Up, InColumn(pixel, column)};
    }
    case SDL_MOUSEMOTION: {
      const SDL_MouseMotionEvent& m = event.motion;
      if (m.which == SDL_TOUCH_MOUSEID || mouseHeldBeside_) return std::nullopt;
      return PointerEvent{Kind::Move, InColumn(FromWindow(float(m.x), float(m.y), viewport), column)};
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      const SDL_TouchFingerEvent& f = event.tfinger;
      if (f.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
      const Vec2 pixel = FromTouch(f.x, f.y, viewport);
      const Vec2 position = InColumn(pixel, column);
      if (event.type == SDL_FINGERDOWN) {
        // A finger refused here leaves finger_ unchanged, so the id check below drops its moves
        // and release too.
        if (finger_ || Beside(pixel, column)) return std::nullopt;
        finger_ = f.fingerId;
        return PointerEvent{Kind::Down, position};
      }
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
