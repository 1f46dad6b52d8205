// Plays one level's board in a window on SDL's offscreen video driver (SDL_VIDEODRIVER=offscreen)
// and presses it as a player would: SDL mouse or touch events pushed into SDL's queue, where the
// window's event pump picks them up, as in the game's window loop (on the virtual clock, 60 frames
// a second). Prints the board's trace as JSON lines ({"t", "event", fields...}) on standard output,
// and last the size of the screen the game saw ({"event": "screen", "width", "height"}). The window
// keeps the game upright, as the game's own window does.
// Usage: window_taps ASSETS LEVEL WxH DENSITY mouse|touch X Y
//   ASSETS   the game's assets folder           LEVEL  a level file
//   WxH      the window in window coordinates   X Y    the press, in window coordinates
//   DENSITY  drawable pixels per window coordinate (2: a high-density screen)
// The press comes 1 s into the level (its first box is in place by then), the release two frames
// later; the level runs on to 2 s. A touch comes with the mouse copy SDL makes of it, ahead of it.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/board/board_trace.h"
#include "game/gameplay/board_scene.h"
#include "game/gameplay/level_file.h"
#include "platform/engine/engine.h"
#include "platform/engine/text_file.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/window.h"
#include "platform/render/window_connection.h"

namespace {

int gDensity = 1;

constexpr double kFps = 60;
constexpr int kPressFrame = 60;
constexpr int kReleaseFrame = 62;
constexpr int kLastFrame = 120;
constexpr SDL_TouchID kTouchDevice = 1;

SDL_Event MouseButton(Uint32 type, Uint32 window, Uint32 which, int x, int y) {
  SDL_Event event{};
  event.button.type = type;
  event.button.windowID = window;
  event.button.which = which;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = x;
  event.button.y = y;
  return event;
}

SDL_Event MouseMotion(Uint32 window, Uint32 which, int x, int y) {
  SDL_Event event{};
  event.motion.type = SDL_MOUSEMOTION;
  event.motion.windowID = window;
  event.motion.which = which;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

SDL_Event Finger(Uint32 type, Uint32 window, float x, float y) {
  SDL_Event event{};
  event.tfinger.type = type;
  event.tfinger.touchId = kTouchDevice;
  event.tfinger.fingerId = 0;
  event.tfinger.x = x;
  event.tfinger.y = y;
  event.tfinger.pressure = 1;
  event.tfinger.windowID = window;
  return event;
}

void Push(std::vector<SDL_Event> events) {
  for (SDL_Event& event : events) SDL_PushEvent(&event);
}

}  // namespace

// The offscreen driver has no high-density screens. The window is opened at the drawable's size
// and reports window coordinates DENSITY times smaller, as such a screen does; the window's own
// call for its size comes here, while SDL itself and the renderer keep the real pixels.
extern "C" void SDL_GetWindowSize(SDL_Window* window, int* w, int* h) {
  SDL_GetWindowSizeInPixels(window, w, h);
  if (w) *w /= gDensity;
  if (h) *h /= gDensity;
}

int main(int argc, char** argv) {
  if (argc != 8) {
    std::fprintf(stderr, "usage: window_taps ASSETS LEVEL WxH DENSITY mouse|touch X Y\n");
    return 2;
  }
  int width = 0, height = 0;
  if (std::sscanf(argv[3], "%dx%d", &width, &height) != 2) return 2;
  gDensity = std::atoi(argv[4]);
  const std::string_view device = argv[5];
  const int x = std::atoi(argv[6]), y = std::atoi(argv[7]);

  const auto text = engine::ReadTextFile(argv[2]);
  if (!text) return 2;
  auto parsed = boltbox::ParseLevel(*text, argv[2]);
  if (!parsed.ok()) return 2;
  boltbox::LevelDocument document = std::move(*parsed.document);
  document.FillMissingPieces();

  engine::WindowOptions options;
  options.size = {width * gDensity, height * gDensity};
  options.uprightColumn = true;
  const auto window = engine::Window::Create(options);
  if (!window) return 1;
  auto backend = window->CreateRenderBackend();
  if (!backend) return 1;
  constexpr Uint32 kWindowId = 1;  // the only window of the process
  if (!SDL_GetWindowFromID(kWindowId)) return 1;

  engine::Engine engine({.assetsFolder = argv[1]});
  engine::ConnectWindow(*window, engine);
  engine::RenderSystem::Of(engine).setBackend(std::move(backend));
  engine.AddSystem<boltbox::BoardTrace>([&engine](std::string_view event, const nlohmann::json& fields) {
    nlohmann::json line = {{"t", engine.time().time}, {"event", event}};
    line.update(fields);
    std::cout << line.dump() << "\n";
  });
  const boltbox::BoardScene scene = boltbox::CreateBoardScene(engine);
  boltbox::LoadBoardLevel(scene, document);

  const float touchX = float(x) / float(width), touchY = float(y) / float(height);
  for (int frame = 0; frame <= kLastFrame; ++frame) {
    const bool press = frame == kPressFrame, release = frame == kReleaseFrame;
    if (device == "mouse" && press)
      Push({MouseMotion(kWindowId, 0, x, y), MouseButton(SDL_MOUSEBUTTONDOWN, kWindowId, 0, x, y)});
    if (device == "mouse" && release) Push({MouseButton(SDL_MOUSEBUTTONUP, kWindowId, 0, x, y)});
    if (device == "touch" && press)
      Push({MouseMotion(kWindowId, SDL_TOUCH_MOUSEID, x, y),
            MouseButton(SDL_MOUSEBUTTONDOWN, kWindowId, SDL_TOUCH_MOUSEID, x, y),
            Finger(SDL_FINGERDOWN, kWindowId, touchX, touchY)});
    if (device == "touch" && release)
      Push({MouseButton(SDL_MOUSEBUTTONUP, kWindowId, SDL_TOUCH_MOUSEID, x, y), Finger(SDL_FINGERUP, kWindowId, touchX, touchY)});
    if (!window->PumpEvents()) break;
    engine.Step(1 / kFps);
  }
  const engine::PixelSize screen = engine::Screen::Of(engine).size();
  std::cout << nlohmann::json{{"event", "screen"}, {"width", screen.width}, {"height", screen.height}}.dump() << "\n";
  return 0;
}
