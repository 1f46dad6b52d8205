/*
 * Pins down the timing of tweens frame by frame: when they first advance, when they end, how
 * delays, loops and time scale shift that, and in which order callbacks fire. Setters append to a
 * list of values and callbacks append to a journal stamped with the frame number, so a test can
 * compare whole sequences after stepping the engine. Frame counts start at 1 for the first frame
 * run, and a tween made between frames advances in the very next one. The last tests change or
 * kill tweens from inside callbacks and use handles that outlive their tween or engine.
 */
#include "platform/engine/engine.h"
#include "platform/tween/shortcuts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace engine::tween;

namespace {

// The two lists are declared before the engine and so are destroyed after it, which keeps them
// valid for tween callbacks that capture this.
struct TweenFixture : ::testing::Test {
  std::vector<float> values;
  std::vector<std::string> journal;
  Engine engine;
  GameObject* owner = engine.CreateObject("owner");

  // A linear 0 -> 1 tween that records every value it sets.
  Tween Recorded(float duration) {
    return tween::Float(owner, 0, 1, duration, [this](float v) { values.push_back(v); }).SetEase(Ease::Linear);
  }
  std::function<void()> Note(std::string what) {
    // The frame number is read when the callback fires, not when Note is called.
    return [this, what] { journal.push_back(what + "@" + std::to_string(engine.time().frameCount)); };
  }
};

// Starts a tween from its Update on one chosen frame.
class StartsTween : public Component {
 public:
  StartsTween(std::int64_t frame, std::vector<float>& values) : frame_(frame), values_(values) {}

 protected:
  void Update() override {
    // An exact match makes this happen once. The tween is bound to this component, and values_
    // must outlive it.
    if (engine().time().frameCount != frame_) return;
    tween::Float(this, 0, 1, 0.5f, [this](float v) { values_.push_back(v); }).SetEase(Ease::Linear);
  }

 private:
  std::int64_t frame_;
  std::vector<float>& values_;
};

}  // namespace

using TweenTiming = TweenFixture;
using TweenLoops = TweenFixture;
using TweenCallbacks = TweenFixture;

TEST_F(TweenTiming, FirstAdvanceIsTheNextFrameAndTheEndIsExact) {
  Transform& t = owner->transform();
  Move(t, {1, 2, 3}, 0.5f).SetEase(Ease::Linear);
  engine.RunFrames(1, 60);
  // One frame of 1/60 s is 1/30 of the 0.5 s duration.
  EXPECT_NEAR(t.position().x, 1.0f / 30, 1e-6f);
  engine.RunFrames(14, 60);
  EXPECT_NEAR(t.position().y, 1.0f, 1e-5f);
  engine.RunFrames(15, 60);
  EXPECT_EQ(t.position(), (Vec3{1, 2, 3}));

  owner->AddComponent<StartsTween>(33, values);
  engine.RunFrames(3, 60);  // frames 31..33: made in frame 33's Update
  EXPECT_TRUE(values.empty());
  // Frame 34 is the first advance and counts one frame's time, so the value is 1/30 and not 2/30.
  engine.RunFrames(1, 60);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_NEAR(values[0], 1.0f / 30, 1e-6f);
}

// Float frame deltas add up a hair short or long of the duration; the tween still ends on the frame
// its duration falls on, with the exact end value.
TEST_F(TweenTiming, EndsOnTheFrameItsDurationFallsOnAtAnyFrameRate) {
  for (int fps : {30, 50, 60, 144}) {
    SCOPED_TRACE(fps);
    values.clear();
    journal.clear();
    // Puts the start back to 0.1, since the previous round left the object at 0.7 and the tween
    // would have no distance to cover.
    owner->transform().setLocalPosition({0.1f, 0, 0});
    LocalMoveX(owner->transform(), 0.7f, 0.5f).OnComplete(Note("complete"));
    const int frames = fps / 2;
    const std::int64_t expected = engine.time().frameCount + frames;
    // Stops one frame short to catch an early end, then runs one frame beyond the expected one to
    // catch a late or repeated completion. At 50 fps, for example, 24 frames must leave the
    // journal empty and the 25th must complete.
    engine.RunFrames(frames - 1, fps);
    EXPECT_TRUE(journal.empty());
    engine.RunFrames(2, fps);
    EXPECT_EQ(journal, (std::vector<std::string>{"complete@" + std::to_string(expected)}));
    EXPECT_EQ(owner->transform().localPosition().x, 0.7f);
  }
}

TEST_F(TweenTiming, DelayComesFirstAndTheStartValueIsReadWhenItEnds) {
  Transform& t = owner->transform();
  Tween move = LocalMoveX(t, 10, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f).OnStart(Note("start"));
  engine.RunFrames(10, 60);
  // A waiting tween is active but not playing.
  EXPECT_FALSE(move.IsPlaying());
  EXPECT_TRUE(move.IsActive());
  t.setLocalPosition({4, 0, 0});  // moved by something else during the delay
  engine.RunFrames(5, 60);
  // The delay's 15 frames are used up exactly, so the tween starts in frame 15 with no time left
  // to move. It then covers 4 to 10, and half of that is 4 + 3 = 7.
  EXPECT_EQ(journal, (std::vector<std::string>{"start@15"}));
  EXPECT_EQ(t.localPosition().x, 4.0f);
  engine.RunFrames(15, 60);
  EXPECT_NEAR(t.localPosition().x, 7.0f, 1e-4f);
  engine.RunFrames(15, 60);
  EXPECT_EQ(t.localPosition().x, 10.0f);
  EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenTiming, UnscaledRunsWhilePausedAndScaledFollowsTheTimeScale) {
  std::vector<float> unscaled;
  Recorded(0.5f);
  tween::Float(owner, 0, 1, 0.5f, [&](float v) { unscaled.push_back(v); }).SetUpdate(true);
  engine.time().timeScale = 0;
  engine.RunFrames(30, 60);
  ASSERT_FALSE(unscaled.empty());
  EXPECT_EQ(unscaled.back(), 1.0f);
  EXPECT_TRUE(values.empty()) << "a scaled tween does not even start while paused";

  // At half speed 30 frames give 0.25 s of scaled time, half the duration; the next 30 finish it.
  engine.time().timeScale = 0.5f;
  engine.RunFrames(30, 60);
  ASSERT_FALSE(values.empty());
  EXPECT_NEAR(values.back(), 0.5f, 1e-5f);
  engine.RunFrames(30, 60);
  EXPECT_EQ(values.back(), 1.0f);
}

TEST_F(TweenLoops, RestartBeginsEachRoundFromTheStart) {
  int steps = 0;
  Recorded(0.5f).SetLoops(3, LoopType::Restart).OnStepComplete([&] { ++steps; }).OnComplete(Note("complete"));
  // At 10 fps a round takes 5 frames, so three rounds write 15 values and the last 5 frames write
  // none. Index 7 is the eighth frame, 0.3 s into the second round: 0.3 / 0.5 = 0.6.
  engine.RunFrames(20, 10);
  ASSERT_EQ(values.size(), 15u);
  EXPECT_NEAR(values[2], 0.6f, 1e-5f);
  EXPECT_EQ(values[4], 0.0f) << "the boundary frame shows the next round";
  EXPECT_NEAR(values[7], 0.6f, 1e-5f);
  EXPECT_EQ(values[14], 1.0f);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(journal, (std::vector<std::string>{"complete@15"}));
}

TEST_F(TweenLoops, YoyoTurnsAtTheEndAndAnEvenCountEndsOnTheStart) {
  Recorded(0.5f).SetLoops(2, LoopType::Yoyo).OnComplete(Note("complete"));
  engine.RunFrames(15, 10);
  ASSERT_EQ(values.size(), 10u);
  EXPECT_EQ(values[4], 1.0f);
  // Seventh frame: 0.2 s into the way back, so 1 - 0.4 = 0.6.
  EXPECT_NEAR(values[6], 0.6f, 1e-5f);
  EXPECT_EQ(values[9], 0.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"complete@10"}));
}

TEST_F(TweenLoops, InfiniteLoopsKeepGoingUntilKilled) {
  int steps = 0;
  Tween pulse = Recorded(0.5f).SetLoops(kInfiniteLoops, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
  pulse.OnComplete(Note("complete"));
  // 503 frames are 50.3 s: 100 finished rounds and 0.3 s of the next. Round 101 runs forward
  // again, so the value is 0.6 and rising.
  engine.RunFrames(503, 10);
  EXPECT_TRUE(pulse.IsActive());
  EXPECT_EQ(steps, 100);
  EXPECT_TRUE(journal.empty());
  EXPECT_NEAR(values.back(), 0.6f, 1e-4f);

  // An endless tween has no last round to jump to. The current round runs forward, so its end is
  // 1; on a way back it would be 0.
  pulse.Kill(true);  // ends with the round it is in
  EXPECT_EQ(values.back(), 1.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"complete@503"}));
  engine.RunFrames(10, 10);
  EXPECT_EQ(journal.size(), 1u);
  EXPECT_EQ(values.back(), 1.0f);
}

TEST_F(TweenCallbacks, FireInOrderAndCompleteOnce) {
  Recorded(2.0f / 60)
      .SetLoops(2)
      .OnStart(Note("start"))
      .OnUpdate(Note("update"))
      .OnStepComplete(Note("step"))
      .OnComplete(Note("complete"));
  // Each round lasts two frames. The two extra frames would reveal a callback that fires after
  // completion.
  engine.RunFrames(6, 60);
  EXPECT_EQ(journal, (std::vector<std::string>{"start@1", "update@1", "update@2", "step@2", "update@3",
                                               "update@4", "step@4", "complete@4"}));
}

TEST_F(TweenCallbacks, KillWithCompleteFromOwnUpdateCompletesExactlyOnce) {
  // Declared before it is assigned so that the callback can capture it by reference and kill its
  // own tween.
  Tween self;
  self = Recorded(1.0f).OnUpdate([&] {
    // True after the third write. The kill adds a fourth value, so the condition no longer holds
    // if the callback is entered again.
    if (values.size() == 3) self.Kill(true);
  });
  self.OnComplete(Note("complete"));
  engine.RunFrames(10, 60);
  EXPECT_EQ(journal, (std::vector<std::string>{"complete@3"}));
  EXPECT_EQ(values.back(), 1.0f);
  EXPECT_EQ(values.size(), 4u) << "the kill's jump to the end is the last value set";
}

TEST_F(TweenCallbacks, KillingFromCallbacksIsSafe) {
  std::vector<float> other;
  // Tweens advance in the order they were made, so before, self and after cover a kill of one that
  // already ran this frame, of the running one and of one still to come.
  Tween before = tween::Float(owner, 0, 1, 1.0f, [&](float v) { other.push_back(v); });
  Tween self;
  Tween after;
  self = Recorded(1.0f).OnUpdate([&] {
    if (values.size() < 2) return;
    before.Kill();
    after.Kill();
    self.Kill();
    self.OnUpdate(Note("replaced from inside"));  // the running callback must survive this
  });
  self.OnComplete(Note("complete"));
  // Must be assigned before any frame runs, since the callback kills through this variable.
  after = tween::Float(owner, 0, 1, 1.0f, [&](float v) { other.push_back(v); });
  engine.RunFrames(5, 60);
  EXPECT_EQ(values.size(), 2u);
  EXPECT_EQ(other.size(), 3u) << "before ran in frames 1 and 2, after only in frame 1";
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(engine.FindSystem<TweenManager>()->activeCount(), 0u);
}

TEST_F(TweenCallbacks, TweensMadeInACallbackStartNextFrame) {
  std::vector<float> chained;
  Recorded(2.0f / 60).OnComplete([&] {
    tween::Float(owner, 0, 1, 2.0f / 60, [&](float v) { chained.push_back(v); }).SetEase(Ease::Linear);
  });
  engine.RunFrames(2, 60);
  EXPECT_TRUE(chained.empty());
  engine.RunFrames(1, 60);
  ASSERT_EQ(chained.size(), 1u);
  // The first tween completes in frame 2, so frame 3 is the new one's first advance: one of its
  // two frames, or 0.5.
  EXPECT_NEAR(chained[0], 0.5f, 1e-6f);
}

TEST(TweenHandles, StaySafeAfterTheTweenAndTheEngineAreGone) {
  Tween kept;
  {
    Engine engine;
    // A null setter is accepted: the tween still runs its 6 frames and ends.
    kept = tween::Float(engine.CreateObject("owner"), 0, 1, 0.1f, nullptr);
    engine.RunFrames(10, 60);
    EXPECT_FALSE(kept.IsActive());
    // On an ended tween these calls do nothing: the callback is not stored for later, and
    // Kill(true) does not fire it.
    kept.SetDelay(1).OnComplete([] { FAIL(); });
    kept.Kill(true);
    // This one is still running when the engine is destroyed, so the handle has to notice that its
    // manager has gone.
    kept = tween::Float(engine.CreateObject("owner"), 0, 1, 0.1f, nullptr);
  }
  EXPECT_FALSE(kept.IsActive());
  kept.SetEase(Ease::Linear).Kill(true);
  EXPECT_FALSE(Tween().IsPlaying());
}
