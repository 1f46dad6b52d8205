/*
 * Builds sequences of move tweens, intervals and callbacks, steps the engine a counted number of
 * frames, then compares the owner's position and a journal of callbacks with values worked out by
 * hand. Journal entries read "name@frame", so one comparison covers which callbacks ran, in what
 * order and when. With 0.05 s per frame, a 0.5 s child takes 10 frames. Frames calls within a test
 * add up, so each check depends on the steps before it.
 */
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/tween/shortcuts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace engine::tween;

namespace {

// Sequences run at 20 fps here: one frame is 0.05 s.
constexpr int kFps = 20;

// Member order matters: owner is created from engine, and t refers to owner's transform. The
// journal comes first so that it is destroyed after the engine.
struct TweenSequenceFixture : ::testing::Test {
  std::vector<std::string> journal;
  Engine engine;
  GameObject* owner = engine.CreateObject("owner");
  Transform& t = owner->transform();

  // The frame number is read when the callback runs, not when Note is called.
  std::function<void()> Note(std::string what) {
    return [this, what] { journal.push_back(what + "@" + std::to_string(engine.time().frameCount)); };
  }
  // Linear replaces the default OutQuad, so positions follow by proportion: 0.25 s into X(1, 0.5f)
  // gives 0.5.
  Tween X(float end, float duration) { return LocalMoveX(t, end, duration).SetEase(Ease::Linear); }
  Tween Y(float end, float duration) { return LocalMoveY(t, end, duration).SetEase(Ease::Linear); }
  void Frames(int n) { engine.RunFrames(n, kFps); }
};

}  // namespace

using TweenSequence = TweenSequenceFixture;

TEST_F(TweenSequence, TimelinePlacesChildrenAndCallbacks) {
  std::vector<float> inserted;
  Sequence s = CreateSequence(owner);
  s.Append(X(1, 0.5f))                 // 0.00 .. 0.50
      .Join(Y(2, 0.5f))                // 0.00 .. 0.50
      .AppendInterval(0.25f)           // 0.50 .. 0.75
      .AppendCallback(Note("callback"))  // 0.75
      .Append(X(3, 0.5f))              // 0.75 .. 1.25, starts from where the first X left off
      .Insert(0.25f, tween::Float(owner, 0, 1, 0.5f, [&](float v) { inserted.push_back(v); })
                         .SetEase(Ease::Linear))  // 0.25 .. 0.75
      .OnComplete(Note("complete"));
  // Only appended items lengthen this timeline: 0.5 + 0.25 + 0.5. The joined and inserted tweens
  // fit inside it.
  EXPECT_FLOAT_EQ(s.Duration(), 1.25f);

  Frames(5);
  EXPECT_NEAR(t.localPosition().x, 0.5f, 1e-5f);
  EXPECT_NEAR(t.localPosition().y, 1.0f, 1e-5f);
  EXPECT_EQ(inserted, (std::vector<float>{0.0f})) << "reached at its start time, not before";
  Frames(5);
  EXPECT_EQ(t.localPosition(), (Vec3{1, 2, 0}));
  Frames(4);
  EXPECT_EQ(t.localPosition().x, 1.0f) << "the second X waits for its turn";
  EXPECT_TRUE(journal.empty());
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"callback@15"}));
  EXPECT_EQ(inserted.back(), 1.0f);
  Frames(5);
  // Frame 20 is 1.0 s, halfway through the second X. A value of 2 proves it runs from 1 to 3, not
  // from 0.
  EXPECT_NEAR(t.localPosition().x, 2.0f, 1e-5f);
  Frames(5);
  EXPECT_EQ(t.localPosition().x, 3.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"callback@15", "complete@25"}));
  Frames(20);
  EXPECT_EQ(journal.size(), 2u);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequence, RestartLoopsRewindAndReplayCallbacks) {
  Sequence s = CreateSequence(owner);
  s.AppendCallback(Note("begin")).Append(X(1, 0.5f)).Append(Y(1, 0.25f)).AppendCallback(Note("end"));
  s.SetLoops(2, LoopType::Restart).OnStepComplete(Note("step")).OnComplete(Note("complete"));
  Frames(15);
  EXPECT_EQ(t.localPosition(), (Vec3{0, 0, 0})) << "the boundary frame shows the next round's start";
  Frames(5);
  EXPECT_NEAR(t.localPosition().x, 0.5f, 1e-5f);
  Frames(10);
  EXPECT_EQ(t.localPosition(), (Vec3{1, 1, 0}));
  // Frame 15 ends one round and starts the next, so "end", "step" and the second "begin" share it,
  // in that order.
  EXPECT_EQ(journal, (std::vector<std::string>{"begin@1", "end@15", "step@15", "begin@15", "end@30", "step@30",
                                               "complete@30"}));
}

TEST_F(TweenSequence, YoyoPlaysTheTimelineBackwards) {
  Sequence s = CreateSequence(owner);
  s.Append(X(1, 0.5f)).AppendCallback(Note("turn")).Append(Y(1, 0.5f));
  s.SetLoops(2, LoopType::Yoyo).OnComplete(Note("complete"));
  Frames(20);
  EXPECT_EQ(t.localPosition(), (Vec3{1, 1, 0}));
  // Frame 25 is 0.25 s into the backward round, which undoes Y first while x stays at 1.
  Frames(5);
  EXPECT_NEAR(t.localPosition().y, 0.5f, 1e-5f);
  EXPECT_EQ(t.localPosition().x, 1.0f);
  Frames(10);
  EXPECT_NEAR(t.localPosition().x, 0.5f, 1e-5f);
  EXPECT_EQ(t.localPosition().y, 0.0f);
  Frames(5);
  EXPECT_EQ(t.localPosition(), (Vec3{0, 0, 0}));
  EXPECT_EQ(journal, (std::vector<std::string>{"turn@10", "turn@30", "complete@40"}));
}

TEST_F(TweenSequence, UnscaledSequenceDrivesItsChildrenWhilePaused) {
  Sequence s = CreateSequence(owner);
  s.Append(X(1, 0.5f)).Append(Y(1, 0.5f)).SetUpdate(true).OnComplete(Note("complete"));
  // Scaled time now stands still. SetUpdate(true) was called on the sequence alone, so the
  // children must take their time from it.
  engine.time().timeScale = 0;
  Frames(20);
  EXPECT_EQ(t.localPosition(), (Vec3{1, 1, 0}));
  EXPECT_EQ(journal, (std::vector<std::string>{"complete@20"}));
}

TEST_F(TweenSequence, KillFromInsideStopsEverything) {
  Sequence s = CreateSequence(owner);
  // x grows by 0.1 per frame, so the 0.27 threshold is first passed on frame 3, at 0.3. X updates
  // before the joined Y, which therefore keeps its frame 2 value of 0.2.
  s.Append(X(1, 0.5f).OnUpdate([&] {
     if (t.localPosition().x > 0.27f) s.Kill();
   }))
      .Join(Y(1, 0.5f))
      .AppendCallback(Note("callback"))
      .OnComplete(Note("complete"));
  Frames(40);
  EXPECT_NEAR(t.localPosition().x, 0.3f, 1e-5f);
  EXPECT_NEAR(t.localPosition().y, 0.2f, 1e-5f) << "the joined child was not moved after the kill";
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(engine.FindSystem<TweenManager>()->activeCount(), 0u);
}

TEST_F(TweenSequence, CompleteFromACallbackFinishesOnce) {
  Sequence s = CreateSequence(owner);
  // The second callback falls at 0.25 s, frame 5. Completing there jumps X to its end and still
  // runs "last" in the same frame; the five frames left over would reveal a repeated callback.
  s.AppendCallback(Note("first"))
      .AppendInterval(0.25f)
      .AppendCallback([&] { s.Complete(); })
      .Append(X(1, 0.5f))
      .AppendCallback(Note("last"))
      .OnComplete(Note("complete"));
  Frames(10);
  EXPECT_EQ(t.localPosition().x, 1.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"first@1", "last@5", "complete@5"}));
}

TEST_F(TweenSequence, AChildWhoseTargetDiesDropsOutAndTheRestPlayOn) {
  GameObject* doomed = engine.CreateObject("doomed");
  Sequence s = CreateSequence(owner);
  s.Append(LocalMoveX(doomed->transform(), 1, 0.5f)).Join(X(1, 0.5f)).OnComplete(Note("complete"));
  Frames(2);
  // The target dies after 2 of 10 frames. Completion still comes on frame 10, so losing a child
  // neither ends the sequence nor shifts its timing.
  engine.Destroy(doomed);
  Frames(8);
  EXPECT_EQ(t.localPosition().x, 1.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"complete@10"}));
}

TEST_F(TweenSequence, TheTimelineIsFixedOnceItPlays) {
  Tween late = X(5, 0.5f);
  Sequence s = CreateSequence(owner);
  s.Append(Y(1, 0.5f));
  Frames(1);
  // The capture has to exist before the refused Append, whose message it checks.
  LogCapture log;
  s.Append(late);
  EXPECT_TRUE(log.Contains("already started"));
  Frames(10);
  EXPECT_EQ(t.localPosition(), (Vec3{5, 1, 0})) << "the refused tween ran on its own";
}
