#pragma once
// The game's window: portrait 9:16 by default, resizable, drawn at its drawable (high-DPI) size,
// optionally keeping the game in an upright column when it is made wide.
// Its event pump turns focus changes, app lifecycle events, quit and the Esc key into pause, resume
// and quit callbacks, reports resizes, and hands every other event to a listener (pointer input).
#include "platform/render/render_backend.h"

#include <functional>
#include <memory>
#include <string>

union SDL_Event;

namespace engine {

struct WindowOptions {
  std::string title = "boltbox";
  PixelSize size{540, 960};  // in window coordinates; the drawable may be larger on high-DPI screens
  bool resizable = true;
  // Drawn at the drawable size of a high-DPI screen. Off: the size is in pixels and drawn as it is
  // (a browser page's canvas, whose software framebuffer SDL keeps at the window's size).
  bool highDpi = true;
  bool hidden = false;
  // A window wider than the game's upright shape shows the game in an upright column in its
  // middle, on the dark ground (upright_column.h). Off: the game fills the window whatever its
  // shape (a browser page's canvas, which the page keeps upright itself).
  bool uprightColumn = false;
  // The software renderer starts faster and smaller than GL; accelerated is for profiling.
  bool acceleratedRenderer = false;
  // Empty: SDL's choice (the SDL_VIDEODRIVER variable still applies). "offscreen" or "dummy" run
  // without a display.
  std::string videoDriver;
};

struct WindowCallbacks {
  // true when the app loses the foreground (focus, minimised, background), false when back.
  // Reported once per change.
  std::function<void(bool paused)> onPause;
  // Reported once, on the quit event (the window's close button, SIGINT or SIGTERM), the Esc key or
  // when the system terminates the app.
  std::function<void()> onQuit;
  std::function<void(PixelSize drawable)> onResize;
  // Every event not handled above (mouse, touch, keys). Synthetic mouse events made from touches
  // are switched off, so a touch arrives once.
  std::function<void(const SDL_Event&)> onEvent;
};

class Window {
 public:
  // Null, with the reason logged, when no window can be opened.
  static std::unique_ptr<Window> Create(const WindowOptions& options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void setCallbacks(WindowCallbacks callbacks);
  // A drawing backend on this window; the window stays open while it lives.
  std::unique_ptr<RenderBackend> CreateRenderBackend();

  // Handles every pending event; false once quit has been asked for.
  bool PumpEvents();
  bool quitRequested() const;
  bool paused() const;

  // Sets the size in window coordinates, also of a window the player may not resize (a browser
  // page's canvas follows the page); reported through onResize like a resize by the player.
  void Resize(PixelSize size);
  PixelSize windowSize() const;
  PixelSize drawableSize() const;
  // Drawable pixels per window coordinate: pointer positions are multiplied by it.
  float pixelScale() const;
  // The drawable pixels the game draws in, from the top-left: all of them, or the upright column.
  ScreenRect gameColumn() const;

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  void Handle(const SDL_Event& event);
  void SetPaused(bool paused);
  void Quit();

  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
