/*
 * Checks easing curves by calling Evaluate directly and by running tweens from 0 to 1 through an
 * Engine stepped at a fixed frame rate. The setter lambda stores one value per frame, so frame n
 * is read at index n - 1. Each values vector is declared before its Engine and so outlives it,
 * which matters because the lambda holds a reference to it.
 */
#include "platform/engine/engine.h"
#include "platform/tween/ease.h"
#include "platform/tween/shortcuts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace engine;
using namespace engine::tween;

namespace {

struct EaseCase {
  const char* name;
  Ease ease;
  float atHalf;
};

// Reference values of Penner's curves at t = 0.5.
const EaseCase kCases[] = {
    {"Linear", Ease::Linear, 0.5f},          {"OutSine", Ease::OutSine, 0.70710678f},
    {"InOutSine", Ease::InOutSine, 0.5f},    {"InQuad", Ease::InQuad, 0.25f},
    {"OutQuad", Ease::OutQuad, 0.75f},       {"OutCubic", Ease::OutCubic, 0.875f},
    {"InCirc", Ease::InCirc, 0.13397460f},   {"InBack", Ease::InBack, -0.0876975f},
    {"OutBack", Ease::OutBack, 1.0876975f},  {"InOutBack", Ease::InOutBack, 0.5f},
    {"OutBounce", Ease::OutBounce, 0.765625f},
};

}  // namespace

// One real tween per ease, looping twice over 1 s at 10 fps: frame 5 is t = 0.5, frame 10 starts the
// second round (t = 0), frame 20 is the end (t = 1).
TEST(TweenEase, KeyPointsThroughARealTween) {
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<float> values;
    Engine engine;
    GameObject* owner = engine.CreateObject("owner");
    tween::Float(owner, 0, 1, 1.0f, [&](float v) { values.push_back(v); })
        .SetEase(c.ease)
        .SetLoops(2, LoopType::Restart);
    engine.RunFrames(20, 10);
    // The indexes below need all 20 entries. One value per frame also means the loop boundary adds
    // no extra setter call.
    ASSERT_EQ(values.size(), 20u);
    EXPECT_NEAR(values[4], c.atHalf, 1e-5f);
    EXPECT_EQ(values[9], 0.0f);
    EXPECT_EQ(values[19], 1.0f);
  }
}

TEST(TweenEase, DefaultIsOutQuad) {
  std::vector<float> values;
  Engine engine;
  tween::Float(engine.CreateObject("owner"), 0, 1, 1.0f, [&](float v) { values.push_back(v); });
  engine.RunFrames(5, 10);
  EXPECT_NEAR(values.back(), 0.75f, 1e-5f);
}

TEST(TweenEase, OutBackOvershootsPastTheEndBeforeSettling) {
  std::vector<float> values;
  Engine engine;
  tween::Float(engine.CreateObject("owner"), 0, 1, 1.0f, [&](float v) { values.push_back(v); })
      .SetEase(Ease::OutBack);
  engine.RunFrames(60, 60);
  const auto peak = std::max_element(values.begin(), values.end());
  // The + 1 turns an index into a frame number: a peak at index 35 is frame 36, and 36 / 60 = 0.6
  // s.
  const float peakTime = static_cast<float>(peak - values.begin() + 1) / 60;
  EXPECT_GT(*peak, 1.09f);
  EXPECT_NEAR(peakTime, 0.6f, 0.05f);
  EXPECT_NEAR(values[35], 1.099f, 1e-3f);  // t = 0.6
  EXPECT_EQ(values.back(), 1.0f);
}

// Exponential and elastic curves only come near their ends; tweens must land on them exactly.
TEST(TweenEase, EveryEaseHitsItsEndsExactly) {
  // The range ends at InOutBounce, so an enumerator placed after it would go untested.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const auto ease = static_cast<Ease>(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(Evaluate(ease, 0), 0.0f);
    EXPECT_EQ(Evaluate(ease, 1), 1.0f);
    // Times outside 0..1 must clamp to the nearest end rather than extrapolate the curve.
    EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f);
  }
}
