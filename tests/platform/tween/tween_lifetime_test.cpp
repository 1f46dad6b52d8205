/*
 * Checks how tweens end early: killed by target, completed by a kill, or stopped because their
 * target is destroyed. Probes attached to an object or component count the calls their tweens
 * make, and the tests run frames well past the durations so that a tween still alive would show up
 * in the counts. The counts also pin the order within a frame: component updates come before
 * tweens advance, and a destroy takes effect for tweens at once, before the object is freed.
 */
#include "platform/engine/engine.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/ui_shortcuts.h"
#include "platform/ui/image.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using namespace engine::tween;

namespace {

// Counts what one tween does; any call after its target is gone is a fault.
struct TweenProbe {
  int reads = 0, writes = 0, updates = 0, completes = 0;

  // The callbacks capture this, so a probe must stay at its address for as long as its tween can
  // run. The returned handle lets a test add a delay or replace a callback.
  Tween Attach(const Ref<Object>& target, float duration) {
    return To(target, [this] { ++reads; return 0.0f; }, [this](float) { ++writes; }, 1.0f, duration)
        .OnUpdate([this] { ++updates; })
        .OnComplete([this] { ++completes; });
  }
};

struct TweenKillFixture : ::testing::Test {
  Engine engine;
  GameObject* plate = engine.CreateObject("plate");
  GameObject* screw = engine.CreateObject("screw");
};

// Destroys its target from Update on a chosen frame, the way game code does.
class Destroyer : public Component {
 public:
  Destroyer(Object* victim, std::int64_t frame) : victim_(victim), frame_(frame) {}

 protected:
  void Update() override {
    if (engine().time().frameCount == frame_) engine().Destroy(victim_.get());
  }

 private:
  Ref<Object> victim_;
  std::int64_t frame_;
};

}  // namespace

using TweenKill = TweenKillFixture;
using TweenLifetime = TweenKillFixture;

TEST_F(TweenKill, KillByTargetStopsAllOfItsTweensAndOnlyThose) {
  TweenProbe a, b, other;
  a.Attach(plate, 1);
  Move(plate->transform(), {5, 0, 0}, 1);
  b.Attach(plate, 1);
  other.Attach(screw, 1);
  engine.RunFrames(2, 60);
  // Counts a, the move and b: a tween on the object's transform belongs to the object too.
  EXPECT_EQ(tween::Kill(plate), 3);
  // With the first 2 frames this makes 62, past the 60 that a one-second tween needs, so other
  // completes while a and b stay at 2 writes.
  engine.RunFrames(60, 60);
  EXPECT_EQ(a.writes, 2);
  EXPECT_EQ(b.writes, 2);
  EXPECT_EQ(a.completes + b.completes, 0);
  EXPECT_EQ(other.completes, 1);
  EXPECT_EQ(tween::Kill(plate), 0);
}

TEST_F(TweenKill, KillWithCompleteJumpsToTheEndAndCompletesOnce) {
  TweenProbe a;
  a.Attach(plate, 1);
  // The delay outlasts the whole test, so the end position can come only from the kill.
  Move(plate->transform(), {5, 0, 0}, 1).SetDelay(5);
  engine.RunFrames(2, 60);
  EXPECT_EQ(tween::Kill(plate, true), 2);
  EXPECT_EQ(plate->transform().position(), (Vec3{5, 0, 0})) << "even a tween still in its delay";
  EXPECT_EQ(a.completes, 1);
  engine.RunFrames(60, 60);
  EXPECT_EQ(a.completes, 1);
  // Two frames and the jump to the end make three writes.
  EXPECT_EQ(a.writes, 3);
}

TEST_F(TweenKill, ExactObjectOrTheObjectWithItsComponents) {
  auto* image = plate->AddComponent<ui::Image>();
  FillAmount(*image, 0, 1);
  Scale(plate->transform(), 2.0f, 1);
  EXPECT_EQ(tween::Kill(plate), 1) << "a component's tween is bound to the component";
  EXPECT_EQ(tween::KillWithComponents(*plate), 1);
  engine.RunFrames(60, 60);
  EXPECT_EQ(image->fillAmount(), 1.0f);
}

TEST_F(TweenLifetime, ADestroyedTargetsTweenNeverRunsAgain) {
  TweenProbe onObject, onComponent, delayed;
  auto* image = screw->AddComponent<ui::Image>();
  onObject.Attach(plate, 1);
  onComponent.Attach(image, 1);
  // The delay lasts 30 frames and the target goes in frame 3, so not even the getter may be
  // called.
  delayed.Attach(plate, 1).SetDelay(0.5f);
  screw->AddComponent<Destroyer>(plate, 3);
  engine.RunFrames(3, 60);
  engine.Destroy(image);  // between frames: freed at the end of the next one
  engine.RunFrames(120, 60);

  EXPECT_EQ(onObject.writes, 2) << "stopped by the destroy asked for in frame 3's Update";
  EXPECT_EQ(onObject.updates, 2);
  EXPECT_EQ(onObject.completes, 0);
  // Written in frames 1 to 3. The image still exists during frame 4, yet its tween must already
  // have stopped.
  EXPECT_EQ(onComponent.writes, 3);
  EXPECT_EQ(onComponent.completes, 0);
  EXPECT_EQ(delayed.reads + delayed.writes + delayed.updates + delayed.completes, 0);
  EXPECT_EQ(engine.FindSystem<TweenManager>()->activeCount(), 0u);
}

TEST_F(TweenLifetime, DestroyingTheTargetFromItsOwnCallbackStopsIt) {
  TweenProbe probe;
  Tween t = probe.Attach(plate, 1);
  // Replaces the probe's own update callback. Complete() writes the end value and then calls this,
  // so the destroy lands between the write and the step and complete callbacks, which must then be
  // skipped.
  t.OnUpdate([&] {
    ++probe.updates;
    engine.Destroy(plate);
  });
  t.OnStepComplete([] { FAIL(); });
  t.Complete();
  EXPECT_EQ(probe.writes, 1);
  EXPECT_EQ(probe.completes, 0);
  EXPECT_FALSE(t.IsActive());
  // No frame has run since the destroy, so plate can still be dereferenced here.
  EXPECT_FALSE(Scale(plate->transform(), 2.0f, 1).IsActive()) << "no new tweens on an object on its way out";
}
