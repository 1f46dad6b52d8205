/*
 * Feeds hand-made SDL events to one translator per test and checks which become pointer events,
 * and where. SDL can report one press twice, as a touch and as a mouse event, and the translator
 * must let a single one through. It remembers which finger leads and where a press began, so the
 * scripts depend on their order.
 */
#include "platform/input/sdl_pointer_translator.h"

#include "platform/engine/engine.h"
#include "platform/input/input.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <optional>

namespace {

using engine::PointerEvent;
using engine::Vec2;
using Kind = PointerEvent::Kind;

// A 400 × 800 window drawn at twice the pixels.
constexpr engine::PointerViewport kViewport{400, 800, 800, 1600};

// SDL_Event is a union, so the fields are set through the member that belongs to the event's type.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

// SDL gives finger positions as fractions of the window, from 0 to 1 with y downwards, not in
// window coordinates.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID finger, SDL_TouchID touch = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// No kind means the event must yield nothing; its position is then not looked at.
struct Expect {
  SDL_Event event;
  std::optional<Kind> kind;
  Vec2 position;
};

TEST(SdlPointerTranslator, CountsEachPressOnceWhateverSdlMirrors) {
  // The window is scaled by 2 and y is turned over: the mouse at (100, 50) gives x = 200 and y =
  // 1600 - 100 = 1500. The finger at (0.25, 0.75) gives 0.25 * 800 = 200 and 0.25 * 1600 = 400.
  const Expect script[] = {
      {Mouse(SDL_MOUSEBUTTONDOWN, 100, 50), Kind::Down, {200, 1500}},  // y flips to bottom-up pixels
      {Mouse(SDL_MOUSEMOTION, 110, 60), Kind::Move, {220, 1480}},
      {Mouse(SDL_MOUSEBUTTONUP, 110, 60), Kind::Up, {220, 1480}},
      {Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, 0, SDL_BUTTON_RIGHT), std::nullopt, {}},
      {Finger(SDL_FINGERDOWN, 0.25f, 0.75f, 1), Kind::Down, {200, 400}},
      {Mouse(SDL_MOUSEBUTTONDOWN, 100, 600, SDL_TOUCH_MOUSEID), std::nullopt, {}},  // SDL's copy of the touch
      {Mouse(SDL_MOUSEMOTION, 100, 600, SDL_TOUCH_MOUSEID), std::nullopt, {}},
      {Finger(SDL_FINGERDOWN, 0.9f, 0.1f, 2), std::nullopt, {}},  // a second finger is not the pointer
      {Finger(SDL_FINGERMOTION, 0.5f, 0.5f, 1), Kind::Move, {400, 800}},
      {Finger(SDL_FINGERUP, 0.9f, 0.1f, 2), std::nullopt, {}},
      {Finger(SDL_FINGERUP, 0.5f, 0.5f, 1), Kind::Up, {400, 800}},
      {Mouse(SDL_MOUSEBUTTONUP, 100, 600, SDL_TOUCH_MOUSEID), std::nullopt, {}},
      {Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 0, SDL_MOUSE_TOUCHID), std::nullopt, {}},  // the mouse's copy as a touch
      {Finger(SDL_FINGERDOWN, 0.5f, 0.25f, 2), Kind::Down, {400, 1200}},  // now the second finger may lead
  };
  engine::SdlPointerTranslator translator;
  int step = 0;
  for (const auto& e : script) {
    SCOPED_TRACE(step++);
    const auto out = translator.Translate(e.event, kViewport);
    // Both sides must agree before going on, which makes reading e.kind below valid whenever there
    // is an output.
    ASSERT_EQ(out.has_value(), e.kind.has_value());
    if (!out) continue;
    EXPECT_EQ(out->kind, *e.kind);
    EXPECT_EQ(out->position, e.position);
  }
}

// A 960 × 540 window at twice the pixels, with the game in its 810-pixel-wide upright column.
constexpr engine::PointerViewport kWideViewport{960, 540, 1920, 1080, {555, 0, 810, 1080}};

TEST(SdlPointerTranslator, InAWideWindowPressesCountInTheColumnAndNotBesideIt) {
  // Positions are scaled by 2, then the column's left edge at 555 is taken off: 300 becomes 600 -
  // 555 = 45, and y = 100 becomes 1080 - 200 = 880. Outside, x is held to 0..810: 900 gives 1245,
  // so 810. The point (480, 270) lies inside the column, yet yields nothing while a press begun on
  // the side lasts.
  const Expect script[] = {
      {Mouse(SDL_MOUSEBUTTONDOWN, 300, 100), Kind::Down, {45, 880}},  // in the column's own pixels
      {Mouse(SDL_MOUSEMOTION, 100, 100), Kind::Move, {0, 880}},       // dragged out: on the edge
      {Mouse(SDL_MOUSEBUTTONUP, 900, 100), Kind::Up, {810, 880}},
      {Mouse(SDL_MOUSEBUTTONDOWN, 100, 100), std::nullopt, {}},  // a press on a side reaches nothing,
      {Mouse(SDL_MOUSEMOTION, 480, 270), std::nullopt, {}},      // nor do its moves
      {Mouse(SDL_MOUSEBUTTONUP, 480, 270), std::nullopt, {}},    // and release
      {Mouse(SDL_MOUSEMOTION, 900, 270), Kind::Move, {810, 540}},  // the hovering mouse again
      {Finger(SDL_FINGERDOWN, 0.95f, 0.5f, 1), std::nullopt, {}},  // a finger on a side is not the pointer
      {Finger(SDL_FINGERUP, 0.5f, 0.5f, 1), std::nullopt, {}},
      {Finger(SDL_FINGERDOWN, 0.5f, 0.25f, 2), Kind::Down, {405, 810}},
  };
  engine::SdlPointerTranslator translator;
  int step = 0;
  for (const auto& e : script) {
    SCOPED_TRACE(step++);
    const auto out = translator.Translate(e.event, kWideViewport);
    ASSERT_EQ(out.has_value(), e.kind.has_value());
    if (!out) continue;
    EXPECT_EQ(out->kind, *e.kind);
    EXPECT_EQ(out->position, e.position);
  }
}

TEST(SdlPointerTranslator, ATouchAndItsMouseCopyMakeOnePressInInput) {
  engine::Engine engine;
  engine::Input& input = engine::Input::Of(engine);
  engine::SdlPointerTranslator translator;
  const SDL_Event frame[] = {Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1),
                             Mouse(SDL_MOUSEBUTTONDOWN, 200, 400, SDL_TOUCH_MOUSEID)};
  for (const auto& e : frame)
    if (auto event = translator.Translate(e, kViewport)) input.Push(*event);
  // Input is read after a step, which takes in the events pushed before it.
  engine.Step(0.02);
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  // The last event is a mouse copy that arrives once the finger is up. It must still be dropped,
  // or this frame would report a second press.
  const SDL_Event next[] = {Finger(SDL_FINGERUP, 0.5f, 0.5f, 1), Mouse(SDL_MOUSEBUTTONUP, 200, 400, SDL_TOUCH_MOUSEID),
                            Mouse(SDL_MOUSEBUTTONDOWN, 200, 400, SDL_TOUCH_MOUSEID)};
  for (const auto& e : next)
    if (auto event = translator.Translate(e, kViewport)) input.Push(*event);
  engine.Step(0.02);
  EXPECT_FALSE(input.GetMouseButtonDown(0));
  EXPECT_TRUE(input.GetMouseButtonUp(0));
}

}  // namespace
