/*
 * Opens an SDL window and turns SDL's event queue into pause, quit, resize and raw-event
 * callbacks. Create starts the video system before opening the window, and the window's deleter
 * undoes both. PumpEvents drains the queue through Handle, which passes state changes to SetPaused
 * and Quit; these keep their flags in Impl and call back only on a change. The size methods ask
 * SDL at each call, so nothing cached can go stale after a resize.
 */
#include "platform/render/window.h"

#include "platform/engine/log.h"
#include "platform/render/sdl_render_backend.h"
#include "platform/render/upright_column.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace engine {

struct Window::Impl {
  std::shared_ptr<SDL_Window> window;
  WindowCallbacks callbacks;
  bool acceleratedRenderer = false;
  bool uprightColumn = false;
  bool paused = false;
  bool quit = false;
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

std::unique_ptr<Window> Window::Create(const WindowOptions& options) {
  // SDL picks its driver while the video system starts, so this hint has to come before
  // SDL_InitSubSystem.
  if (!options.videoDriver.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, options.videoDriver.c_str());
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  if (!options.acceleratedRenderer) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    LogError(std::string("no window: the video system did not start: ") + SDL_GetError());
    return nullptr;
  }
  Uint32 flags = options.highDpi ? SDL_WINDOW_ALLOW_HIGHDPI : 0;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  SDL_Window* raw = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.size.width, options.size.height, flags);
  if (!raw) {
    LogError(std::string("no window: ") + SDL_GetError());
    // No deleter exists yet to balance the successful init, so it is undone here.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  // Runs when the last owner lets go, be it the Window or a holder of a copied pointer. SDL counts
  // subsystem starts, so another open window keeps video running.
  impl->window = std::shared_ptr<SDL_Window>(raw, [](SDL_Window* w) {
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  });
  impl->acceleratedRenderer = options.acceleratedRenderer;
  impl->uprightColumn = options.uprightColumn;
  return std::unique_ptr<Window>(new Window(std::move(impl)));
}

// Replaces the whole set; a callback left empty is skipped.
void Window::setCallbacks(WindowCallbacks callbacks) { impl_->callbacks = std::move(callbacks); }

std::unique_ptr<RenderBackend> Window::CreateRenderBackend() {
  return SdlRenderBackend::ForNativeWindow(impl_->window, impl_->acceleratedRenderer, impl_->uprightColumn);
}

bool Window::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
  // The queue is emptied even after a quit event, so events queued behind it are still handled.
  return !impl_->quit;
}

void Window::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      Quit();
      return;
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_ESCAPE) {
        Quit();
        return;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      SetPaused(true);
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(false);
      return;
    // The other halves of the two transitions above, swallowed so that they don't reach onEvent.
    case SDL_APP_DIDENTERBACKGROUND:
    case SDL_APP_WILLENTERFOREGROUND:
      return;
    case SDL_WINDOWEVENT:
      // Another window's event leaves the outer switch and goes to onEvent.
      if (event.window.windowID != SDL_GetWindowID(impl_->window.get())) break;
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          SetPaused(true);
          return;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          SetPaused(false);
          return;
        // SDL sends this for SDL_SetWindowSize as well as for a drag. The event carries window
        // coordinates, so the drawable size is asked for instead.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          if (impl_->callbacks.onResize) impl_->callbacks.onResize(drawableSize());
          return;
        default:
          break;
      }
      break;
    default:
      break;
  }
  if (impl_->callbacks.onEvent) impl_->callbacks.onEvent(event);
}

void Window::SetPaused(bool paused) {
  // Minimising can bring both a focus loss and a minimise event; the second stops here.
  if (impl_->paused == paused) return;
  impl_->paused = paused;
  if (impl_->callbacks.onPause) impl_->callbacks.onPause(paused);
}

void Window::Quit() {
  if (impl_->quit) return;
  impl_->quit = true;
  if (impl_->callbacks.onQuit) impl_->callbacks.onQuit();
}

bool Window::quitRequested() const { return impl_->quit; }
bool Window::paused() const { return impl_->paused; }

void Window::Resize(PixelSize size) {
  SDL_SetWindowSize(impl_->window.get(), std::max(size.width, 1), std::max(size.height, 1));
}

PixelSize Window::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(impl_->window.get(), &w, &h);
  return {w, h};
}

PixelSize Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(impl_->window.get(), &w, &h);
  return {w, h};
}

float Window::pixelScale() const {
  const PixelSize window = windowSize();
  // A 540-wide window with a 1080-wide drawable gives 2; a zero width gives 1 instead of dividing
  // by zero.
  return window.width > 0 ? static_cast<float>(drawableSize().width) / static_cast<float>(window.width) : 1.0f;
}

ScreenRect Window::gameColumn() const {
  // With the column on, a 1600x1200 drawable gives a 900x1200 area starting at x = 350.
  return GameArea(drawableSize(), impl_->uprightColumn);
}

}  // namespace engine
