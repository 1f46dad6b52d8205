#include "platform/render/window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

void PushWindowEvent(Uint32 windowId, Uint8 kind) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = windowId;
  e.window.event = kind;
  SDL_PushEvent(&e);
}

void PushEvent(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  SDL_PushEvent(&e);
}

}  // namespace

TEST(AppWindow, LifecycleEventsBecomePauseResumeAndQuitOnce) {
  auto window = Window::Create({.hidden = true, .videoDriver = "offscreen"});
  ASSERT_TRUE(window);
  std::vector<int> pauses;
  int quits = 0;
  std::vector<Uint32> forwarded;
  window->setCallbacks({.onPause = [&](bool paused) { pauses.push_back(paused ? 1 : 0); },
                        .onQuit = [&] { ++quits; },
                        .onResize = {},
                        .onEvent = [&](const SDL_Event& e) { forwarded.push_back(e.type); }});
  window->PumpEvents();
  // Drops what was reported while the window opened, so the lists hold just the events pushed
  // below.
  forwarded.clear();
  pauses.clear();

  // Assumes that SDL gave the newly created window the id 1.
  const Uint32 id = 1;
  // Losing focus and going to the background both mean pause, and the next two events both mean
  // resume. Four events must therefore produce two reports.
  PushWindowEvent(id, SDL_WINDOWEVENT_FOCUS_LOST);
  PushEvent(SDL_APP_WILLENTERBACKGROUND);
  PushEvent(SDL_APP_DIDENTERFOREGROUND);
  PushWindowEvent(id, SDL_WINDOWEVENT_FOCUS_GAINED);
  PushEvent(SDL_MOUSEBUTTONDOWN);
  // Quit and terminating both ask to quit, yet onQuit runs once and PumpEvents returns false.
  PushEvent(SDL_QUIT);
  PushEvent(SDL_APP_TERMINATING);
  EXPECT_FALSE(window->PumpEvents());
  EXPECT_EQ(pauses, (std::vector<int>{1, 0})) << "one report per change";
  EXPECT_EQ(quits, 1);
  // Window and app events are used up by the window itself; the mouse press is the one passed on.
  EXPECT_EQ(forwarded, (std::vector<Uint32>{SDL_MOUSEBUTTONDOWN}));
  EXPECT_TRUE(window->quitRequested());
}

TEST(AppWindow, EscapeQuitsOnceAndOtherKeysPassThrough) {
  auto window = Window::Create({.hidden = true, .videoDriver = "offscreen"});
  ASSERT_TRUE(window);
  int quits = 0;
  std::vector<SDL_Keycode> forwarded;
  window->setCallbacks({.onPause = {}, .onQuit = [&] { ++quits; }, .onResize = {}, .onEvent = [&](const SDL_Event& e) {
                          if (e.type == SDL_KEYDOWN) forwarded.push_back(e.key.keysym.sym);
                        }});
  window->PumpEvents();
  // The second Escape checks that a repeated request is not reported again. Neither Escape reaches
  // onEvent, while Space does.
  for (SDL_Keycode key : {SDLK_SPACE, SDLK_ESCAPE, SDLK_ESCAPE}) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
  }
  EXPECT_FALSE(window->PumpEvents());
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(forwarded, (std::vector<SDL_Keycode>{SDLK_SPACE}));
}

TEST(AppWindow, PortraitByDefaultAndDrawsAtItsDrawableSize) {
  auto window = Window::Create({.hidden = true, .videoDriver = "offscreen"});
  ASSERT_TRUE(window);
  EXPECT_EQ(window->windowSize(), (PixelSize{540, 960}));
  auto backend = window->CreateRenderBackend();
  ASSERT_TRUE(backend);
  window.reset();  // the backend keeps the window alive
  EXPECT_EQ(backend->outputSize(), (PixelSize{540, 960}));
  // Clearing to pure blue would reveal red and blue being swapped on the way back.
  backend->BeginFrame({0, 0, 1, 1});
  const auto pixels = backend->ReadPixels();
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->At(10, 10), (Rgba8{0, 0, 255, 255}));
  backend->Present();
}

// A browser page resizes its canvas (a rotation, a new window size): the window follows though the
// player may not resize it, and the game hears the new size as from a resize by the player.
TEST(AppWindow, ResizingAFixedWindowIsReportedLikeAResizeByThePlayer) {
  auto window = Window::Create({.size = {400, 720}, .resizable = false, .hidden = true, .videoDriver = "offscreen"});
  ASSERT_TRUE(window);
  std::vector<std::pair<int, int>> reported;
  window->setCallbacks({.onPause = {}, .onQuit = {}, .onResize = [&](PixelSize drawable) {
                          reported.emplace_back(drawable.width, drawable.height);
                        }, .onEvent = {}});
  window->PumpEvents();
  window->Resize({720, 400});
  window->PumpEvents();
  window->Resize({0, -5});
  window->PumpEvents();
  EXPECT_EQ(reported, (std::vector<std::pair<int, int>>{{720, 400}, {1, 1}})) << "an empty size keeps one pixel";
  EXPECT_EQ(window->windowSize(), (PixelSize{1, 1}));
}

// Made wide, the window shows the game in an upright column in its middle on the dark ground; the
// game draws in the column's pixels only; made upright again, the window is all game. The software
// backend only: the offscreen driver's GL surface keeps its first size, so the accelerated one
// cannot follow the resizes here (on a display it passes the same checks).
TEST(AppWindow, AWideWindowDrawsTheGameInAnUprightColumnOnTheGround) {
  const Rgba8 blue{0, 0, 255, 255}, red{255, 0, 0, 255}, ground{0x2b, 0x2f, 0x3a, 255};
  const DrawVertex corner[] = {{{0, 0}, {1, 0, 0, 1}, {}}, {{10, 0}, {1, 0, 0, 1}, {}}, {{0, 10}, {1, 0, 0, 1}, {}},
                               {{10, 10}, {1, 0, 0, 1}, {}}};
  const int indices[] = {0, 1, 2, 1, 3, 2};
  auto window = Window::Create({.size = {960, 540}, .hidden = true, .uprightColumn = true, .videoDriver = "offscreen"});
  ASSERT_TRUE(window);
  auto backend = window->CreateRenderBackend();
  ASSERT_TRUE(backend);
  struct Shape {
    PixelSize window;
    ScreenRect column;
  };
  const Shape shapes[] = {{{960, 540}, {277, 0, 405, 540}},
                          {{960, 540}, {277, 0, 405, 540}},  // the same again: sides and column kept
                          {{540, 960}, {0, 0, 540, 960}},
                          {{1200, 600}, {375, 0, 450, 600}}};
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(std::to_string(shape.window.width) + "x" + std::to_string(shape.window.height));
    window->Resize(shape.window);
    window->PumpEvents();
    EXPECT_EQ(window->gameColumn(), shape.column);
    EXPECT_EQ(backend->outputSize(), (PixelSize{shape.column.width, shape.column.height}));
    backend->BeginFrame({0, 0, 1, 1});
    backend->DrawGeometry(corner, indices, nullptr);
    const auto pixels = backend->ReadPixels();
    backend->Present();
    ASSERT_TRUE(pixels);
    ASSERT_EQ(pixels->width(), shape.window.width);
    const int left = shape.column.x, right = shape.column.x + shape.column.width, y = shape.column.height / 2;
    EXPECT_EQ(pixels->At(left + 5, 5), red) << "the game's origin is the column's corner";
    EXPECT_EQ(pixels->At(left + 20, y), blue);
    EXPECT_EQ(pixels->At(right - 1, y), blue);
    if (left > 0) {
      EXPECT_EQ(pixels->At(0, y), ground);
      EXPECT_EQ(pixels->At(left - 1, 5), ground);
      EXPECT_EQ(pixels->At(right, y), ground);
      EXPECT_EQ(pixels->At(shape.window.width - 1, shape.column.height - 1), ground);
    }
  }
}
