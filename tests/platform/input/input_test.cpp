/*
 * Tests how pointer events, scripted or pushed, become the per-frame button state that a game
 * polls. Events are collected between frames and take effect in the next Step, so each test queues
 * events, steps, and reads one letter per frame from Trace.
 */
#include "platform/input/input.h"

#include "platform/engine/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::PointerEvent;
using engine::Vec2;

// One letter per frame: D down this frame, U up this frame, H held, '.' nothing.
std::string Trace(engine::Engine& engine, engine::Input& input, int frames) {
  std::string out;
  for (int i = 0; i < frames; ++i) {
    engine.Step(0.1);
    // 'T' marks a frame with both a press and a release. It is tested first, because such a frame
    // would otherwise read as 'D'.
    out += input.GetMouseButtonDown(0) && input.GetMouseButtonUp(0) ? 'T'
           : input.GetMouseButtonDown(0)                            ? 'D'
           : input.GetMouseButtonUp(0)                              ? 'U'
           : input.GetMouseButton(0)                                ? 'H'
                                                                    : '.';
  }
  return out;
}

TEST(Input, ScriptedTapIsDownOnOneFrameAndUpOnTheNext) {
  engine::Engine engine;
  engine::Input& input = engine::Input::Of(engine);
  input.scripted().Tap({120, 300}, 0.25);
  input.scripted().Press({10, 20}, 0.5);
  input.scripted().Move({15, 25}, 0.6);
  input.scripted().Release(0.8);
  // Frames end at 0.1, 0.2, ...: the tap is due in the third frame.
  EXPECT_EQ(Trace(engine, input, 3), "..D");
  EXPECT_EQ(input.mousePosition(), Vec2(120, 300));
  // Frames 4 to 10: the tap's release, the press at 0.5 s, two held frames, the release at 0.8 s,
  // then nothing.
  EXPECT_EQ(Trace(engine, input, 7), "UDHHU..");
  // Release takes no position, so the pointer stays where the last move put it.
  EXPECT_EQ(input.mousePosition(), Vec2(15, 25));
  EXPECT_TRUE(input.scripted().finished());
  EXPECT_FALSE(input.GetMouseButtonDown(1));
}

TEST(Input, EventsBetweenFramesAreLatchedAndAPressCountsOnce) {
  engine::Engine engine;
  engine::Input& input = engine::Input::Of(engine);
  EXPECT_EQ(&engine::Input::Of(engine), &input);

  input.Push({PointerEvent::Kind::Down, {1, 1}});
  input.Push({PointerEvent::Kind::Up, {2, 2}});
  EXPECT_FALSE(input.GetMouseButtonDown(0)) << "seen from the next frame on";
  EXPECT_EQ(Trace(engine, input, 2), "T.") << "a quick tap between frames is not lost";
  // Both events fall into one frame, and the later position wins.
  EXPECT_EQ(input.mousePosition(), Vec2(2, 2));

  input.Push({PointerEvent::Kind::Down, {3, 3}});
  input.Push({PointerEvent::Kind::Down, {3, 3}});  // the same touch reported twice
  EXPECT_EQ(Trace(engine, input, 1), "D");
  input.Push({PointerEvent::Kind::Down, {3, 3}});
  // A further Down while the button is held starts no new press.
  EXPECT_EQ(Trace(engine, input, 2), "HH");
}

}  // namespace
