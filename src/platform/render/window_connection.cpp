/*
 * Wires a window's callbacks to an engine: pause and quit go to its notifications, resizes to its
 * Screen, and other events through a pointer translator to its Input. The callbacks hold
 * references, so engine and window must both be alive whenever events are pumped.
 */
#include "platform/render/window_connection.h"

#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/input/sdl_pointer_translator.h"
#include "platform/render/screen.h"
#include "platform/render/window.h"

#include <memory>

namespace engine {

namespace {

PixelSize SizeOf(const ScreenRect& rect) { return {rect.width, rect.height}; }

}  // namespace

void ConnectWindow(Window& window, Engine& engine) {
  // onResize reports only later changes, so the starting size is set here.
  Screen::Of(engine).setSize(SizeOf(window.gameColumn()));
  Input& input = Input::Of(engine);
  // std::function needs a copyable callable; a shared pointer lets copies of the callback use one
  // translator.
  auto translator = std::make_shared<SdlPointerTranslator>();
  window.setCallbacks({
      .onPause = [&engine](bool paused) { engine.NotifyApplicationPause(paused); },
      .onQuit = [&engine] { engine.NotifyApplicationQuit(); },
      .onResize = [&engine, &window](PixelSize) { Screen::Of(engine).setSize(SizeOf(window.gameColumn())); },
      .onEvent =
          [&window, &input, translator](const SDL_Event& event) {
            // Read for each event, so pointer positions follow a resize at once.
            const PixelSize inWindow = window.windowSize();
            const PixelSize drawable = window.drawableSize();
            const PointerViewport viewport{inWindow.width, inWindow.height, drawable.width, drawable.height,
                                           window.gameColumn()};
            if (auto pointer = translator->Translate(event, viewport)) input.Push(*pointer);
          },
  });
}

}  // namespace engine
