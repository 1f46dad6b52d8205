/*
 * Plays keyed bone animations and checks the pose and callbacks they give, first on a bare
 * AnimationState whose clock the test moves by hand, then through the SkeletonAnimation component
 * on an engine's clock. Entries go onto numbered tracks, Update moves their time on, and Pose
 * shows what the tracks add up to at that moment. The hand-moved tests parse one small rig afresh,
 * so no state passes between them. Broken skeleton files are checked on the parser alone, by the
 * message it leaves.
 */
#include "platform/anim/animation_state.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace engine;
using namespace engine::anim;

namespace {

// Two bones; "swing" rotates the arm 0 → 90 in 1 s, "lift" moves the base up 1 in 0.5 s and fades
// the arm, "hold" keys nothing.
constexpr const char* kRig = R"({
  "name": "rig",
  "bones": [{"name": "base"}, {"name": "arm", "parent": "base", "x": 1}],
  "animations": {
    "swing": {"bones": {"arm": {"rotation": [[0, 0], [1, 90]]}}},
    "lift": {"bones": {"base": {"y": [[0, 0], [0.5, 1]]}, "arm": {"alpha": [[0, 1], [0.5, 0]]}}},
    "hold": {"duration": 0.25}
  }
})";

// Throws instead of returning null, so a mistake in the rig text fails the test with the parser's
// own message and not with a null state further on.
std::shared_ptr<const SkeletonData> Rig() {
  std::string error;
  auto data = SkeletonData::Parse(kRig, "rig", &error);
  if (!data) throw std::runtime_error("the test rig does not parse: " + error);
  return data;
}

}  // namespace

TEST(AnimationState, SampledPoseFollowsTimeAndLoops) {
  AnimationState state(Rig());
  state.SetAnimation(0, "swing", true);
  state.Update(0.25f);
  // Index 1 is the arm, second in the rig's bone list. Keys 0 to 90 over 1 s give 90 * 0.25 = 22.5
  // here.
  EXPECT_NEAR(state.Pose()[1].rotation, 22.5f, 1e-4);
  state.Update(1.0f);  // 1.25 s into a 1 s loop
  EXPECT_NEAR(state.Pose()[1].rotation, 22.5f, 1e-4);
  state.timeScale = 2;
  // At double speed 0.25 s counts as 0.5 s, so the loop goes from 0.25 to 0.75 and the arm to
  // 67.5.
  state.Update(0.25f);
  EXPECT_NEAR(state.Pose()[1].rotation, 67.5f, 1e-4);
}

TEST(AnimationState, OnceHoldsItsLastPoseAndCompletesOnce) {
  AnimationState state(Rig());
  int completes = 0;
  auto entry = state.SetAnimation(0, "swing", false);
  entry->onComplete = [&] { ++completes; };
  state.Update(0.6f);
  // The entry's time goes 0.6, 1.2, 1.8: this step crosses the end at 1 s, and the next one must
  // not report completion again.
  state.Update(0.6f);
  state.Update(0.6f);
  EXPECT_EQ(completes, 1);
  EXPECT_NEAR(state.Pose()[1].rotation, 90, 1e-4);
  EXPECT_TRUE(entry->finished());
}

TEST(AnimationState, QueuedEntryStartsAtTheEndOfThePreviousOrAfterItsDelay) {
  AnimationState state(Rig());
  state.SetAnimation(0, "hold", false);
  // Delay 0 means "when the previous entry ends", here 0.25 s after the start of "hold".
  auto next = state.AddAnimation(0, "swing", false, 0);
  state.Update(0.2f);
  EXPECT_EQ(state.GetCurrent(0)->name(), "hold");
  state.Update(0.1f);  // 0.05 s past the end of "hold"
  EXPECT_EQ(state.GetCurrent(0), next);
  // The time left over from the step is carried into the new entry, so a chain of animations does
  // not drift with the frame length.
  EXPECT_NEAR(next->trackTime, 0.05f, 1e-5);

  state.SetAnimation(0, "swing", true);
  state.AddAnimation(0, "hold", false, 0.4f);  // a positive delay counts from the previous start
  // "swing" loops and has no end to wait for, so the switch hangs on the delay alone: 0.39 s is
  // just short of 0.4, and 0.41 s is past it.
  state.Update(0.39f);
  EXPECT_EQ(state.GetCurrent(0)->name(), "swing");
  state.Update(0.02f);
  EXPECT_EQ(state.GetCurrent(0)->name(), "hold");

  state.AddAnimation(3, "lift", false, 0.5f);  // an empty track waits out the delay first
  state.Update(0.4f);
  // The waiting entry is already the track's current one, only with its time held back. After 0.6
  // s in all, 0.5 of it spent on the delay, it has played 0.1 s.
  EXPECT_FALSE(state.GetCurrent(3)->trackTime > 0);
  state.Update(0.2f);
  EXPECT_NEAR(state.GetCurrent(3)->trackTime, 0.1f, 1e-5);
}

TEST(AnimationState, HigherTracksOverrideOnlyTheChannelsTheyKey) {
  AnimationState state(Rig());
  state.SetAnimation(0, "swing", false);
  state.AddAnimation(1, "lift", false, 0);
  state.Update(0.5f);
  // At 0.5 s "swing" is halfway, at 45 degrees, while "lift" has reached its last keys: base y 1
  // and arm alpha 0. The arm is keyed by both tracks, but on different channels, so neither wipes
  // out the other.
  const auto pose = state.Pose();
  EXPECT_NEAR(pose[1].rotation, 45, 1e-4) << "track 0 still turns the arm";
  EXPECT_NEAR(pose[0].position.y, 1, 1e-4);
  EXPECT_NEAR(pose[1].alpha, 0, 1e-4);
  // No Update follows: the pose must drop the track's values at once, and y falls back to the 0
  // the rig gives the base.
  state.ClearTrack(1);
  EXPECT_NEAR(state.Pose()[0].position.y, 0, 1e-4) << "clearing a track drops what it set";
}

TEST(AnimationState, CallbacksMayChangeTheTracks) {
  AnimationState state(Rig());
  std::vector<std::string> events;
  auto first = state.SetAnimation(0, "hold", false);
  // Runs inside Update and replaces the very entry that is reporting its completion, so Update has
  // to cope with a track changing under it. The replaced entry still gets its end call, after the
  // completion.
  first->onComplete = [&] {
    events.push_back("complete");
    state.SetAnimation(0, "swing", false);
  };
  first->onEnd = [&] { events.push_back("end"); };
  state.Update(0.3f);
  // The events are read only after this second step, so the test does not fix which of the two
  // Updates delivers the end.
  state.Update(0.01f);
  EXPECT_EQ(events, (std::vector<std::string>{"complete", "end"}));
  EXPECT_EQ(state.GetCurrent(0)->name(), "swing");
}

TEST(AnimationState, UnknownAnimationIsLoggedAndChangesNothing) {
  LogCapture log;
  AnimationState state(Rig());
  state.SetAnimation(0, "swing", true);
  // A failed call returns null and leaves the track as it was; "swing" must still be current
  // below.
  EXPECT_EQ(state.SetAnimation(0, "dance", true), nullptr);
  EXPECT_TRUE(log.Contains("animation \"dance\" is not in skeleton \"rig\""));
  EXPECT_EQ(state.GetCurrent(0)->name(), "swing");
}

TEST(SkeletonData, BrokenFilesNameTheElement) {
  // Pairs a skeleton text with a fragment its error must contain, not the whole message.
  struct Case {
    const char* json;
    const char* problem;
  };
  const Case cases[] = {
      {"[1]", "not a JSON object"},
      {R"({"bones": []})", "\"bones\" must be a non-empty array"},
      {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "bones[1] repeats the bone name \"a\""},
      {R"({"bones": [{"name": "a", "parent": "b"}]})", "bones[0].parent names no earlier bone"},
      {R"({"bones": [{"name": "a"}], "animations": {"go": {"bones": {"b": {"x": [[0, 1]]}}}}})",
       "animations.go keys the unknown bone \"b\""},
      {R"({"bones": [{"name": "a"}], "animations": {"go": {"bones": {"a": {"spin": [[0, 1]]}}}}})",
       "animations.go.a.spin is not a channel"},
      {R"({"bones": [{"name": "a"}], "animations": {"go": {"bones": {"a": {"x": [[1, 0], [0, 1]]}}}}})",
       "animations.go.a.x has keys out of time order"},
      {"{", "parse error"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(SkeletonData::Parse(c.json, "test.json", &error), nullptr) << c.json;
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    // rfind with position 0 matches only at the very start, so this checks that the message opens
    // with the source name given to Parse.
    EXPECT_EQ(error.rfind("test.json: ", 0), 0u) << error;
  }
}

TEST(SkeletonAnimation, ShippedScrewAnimationsPlayOnTheGameClock) {
  Engine engine(EngineOptions{.seed = 1, .assetsFolder = BOLTBOX_ASSETS_DIR});
  auto* anim = engine.CreateObject("screw")->AddComponent<SkeletonAnimation>("screw");
  ASSERT_TRUE(anim->valid());
  anim->SetAnimation(0, "bolt_screw_idle2", true);
  anim->setTimeScale(1.75f);
  // Looked up by name because the order of the bones belongs to the asset file, not to this test.
  const int head = anim->state()->data().FindBone("head");
  anim->SetAnimation(0, "bolt_screw_out", false);
  engine.RunSeconds(0.3);  // the 0.48 s animation at 1.75× speed lasts 0.275 s
  // The run outlasts the animation, so this is its held last pose. The angle stays 540, one and a
  // half turns, and is not reduced to 180.
  EXPECT_FLOAT_EQ(anim->pose()[static_cast<std::size_t>(head)].rotation, 540);
  EXPECT_GT(anim->pose()[static_cast<std::size_t>(head)].scale.x, 1.15f);
  anim->SetAnimation(0, "bolt_screw_in", false);
  // The idle plays on track 1 above "bolt_screw_in", and the head's scale, over 1.15 before, must
  // still come back to about 1.
  anim->AddAnimation(1, "bolt_screw_idle2", true, 0);
  engine.RunSeconds(0.3);
  EXPECT_NEAR(anim->pose()[static_cast<std::size_t>(head)].scale.x, 1, 0.03);
}

TEST(SkeletonAnimation, MissingSkeletonIsLoggedAndPlaysNothing) {
  LogCapture log;
  Engine engine(EngineOptions{.seed = 1, .assetsFolder = BOLTBOX_ASSETS_DIR});
  // Names are looked up under the anim folder, so this one climbs out of it, and must give an
  // invalid component.
  auto* anim = engine.CreateObject("x")->AddComponent<SkeletonAnimation>("../config/game_config");
  EXPECT_FALSE(anim->valid());
  EXPECT_EQ(anim->SetAnimation(0, "a", true), nullptr);
  auto* missing = engine.CreateObject("y")->AddComponent<SkeletonAnimation>("nothing_here");
  EXPECT_FALSE(missing->valid());
  EXPECT_TRUE(log.Contains("skeleton file anim/nothing_here.json is missing"));
  // Components without a skeleton stay on their objects, so frames must run through them without
  // harm.
  engine.RunFrames(2);
}
