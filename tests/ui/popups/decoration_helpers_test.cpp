/*
 * Checks two decorations, a rotation that swings and a notice that pops in, holds, shrinks and
 * hides itself. Each test puts the component on a bare object, steps the engine's clock by frames
 * or seconds and reads the transform back. The motions are timed in seconds while most steps count
 * frames of 1/60 s, so 15 frames stand for 0.25 s.
 */
#include <gtest/gtest.h>

#include "game/state/helper.h"
#include "platform/engine/engine.h"
#include "platform/render/screen.h"
#include "ui/popups/anim_noti.h"
#include "ui/popups/animation_swinging.h"

namespace boltboxtest {
namespace {

struct DecorationHelpersTest : ::testing::Test {
  engine::Engine engine;
};

TEST_F(DecorationHelpersTest, SwingingGoesToMinusFortyThenAlternatesWithMinusTwentyAndRestsAtMinusThirty) {
  engine::GameObject* object = engine.CreateObject("Bell");
  auto* swinging = object->AddComponent<boltbox::AnimationSwinging>();
  auto angle = [&] { return object->transform().rotationZ(); };
  // 90 frames at 60 fps are one 1.5 s swing.
  const float expected[] = {-20, -40, -30, -20, -30, -40, -30, -20};
  // 45 frames are half a swing, so samples alternate between the middle and the end of one: 0 to
  // -40 passes -20, then -40 to -20 passes -30.
  for (float degrees : expected) {
    engine.RunFrames(45);
    EXPECT_NEAR(angle(), degrees, 1e-3f) << "at frame " << engine.time().frameCount;
  }

  swinging->setEnabled(false);
  EXPECT_FLOAT_EQ(angle(), -30.0f);
  engine.RunSeconds(2);
  EXPECT_FLOAT_EQ(angle(), -30.0f);

  swinging->setEnabled(true);
  // From the rest angle the swing heads for -40 again, so halfway through it reads -35 instead of
  // -20.
  engine.RunFrames(45);
  EXPECT_NEAR(angle(), -35.0f, 1e-3f);
}

struct NoticeCase {
  const char* name;
  int width, height;
  float shownScale;
};

TEST_F(DecorationHelpersTest, NoticePopsInHoldsThenShrinksAwayAndHidesItself) {
  engine.CreateObject("Helper")->AddComponent<boltbox::Helper>();
  for (const NoticeCase c : {NoticeCase{"9:16", 540, 960, 1.0f}, NoticeCase{"9:20", 540, 1200, 0.8f}}) {
    SCOPED_TRACE(c.name);
    engine::Screen::Of(engine).setSize({c.width, c.height});
    engine::GameObject* object = engine.CreateObject("Notice");
    object->SetActive(false);
    object->transform().setLocalScale({0, 0, 1});
    object->AddComponent<boltbox::AnimNoti>(2.0f);
    auto scale = [&] { return object->transform().localScale(); };

    object->SetActive(true);
    engine.RunFrames(15);  // 0.25 s in
    EXPECT_FLOAT_EQ(scale().x, c.shownScale);
    EXPECT_FLOAT_EQ(scale().y, c.shownScale);
    engine.RunFrames(120);  // 2 s held
    EXPECT_FLOAT_EQ(scale().x, c.shownScale);
    engine.RunFrames(1);
    EXPECT_LT(scale().x, c.shownScale);
    engine.RunFrames(10);
    EXPECT_TRUE(object->activeSelf());
    // This makes 1 + 10 + 1 = 12 frames of shrinking; after eleven the object must still be
    // active.
    engine.RunFrames(1);  // 0.2 s out
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(scale(), (engine::Vec3{0, 0, 1}));
  }
}

TEST_F(DecorationHelpersTest, NoticeShownAgainStartsItsTimeOver) {
  engine::GameObject* object = engine.CreateObject("Notice");
  object->AddComponent<boltbox::AnimNoti>(2.0f);
  engine.RunSeconds(1);
  object->SetActive(false);
  object->SetActive(true);
  // The second showing holds until 0.25 + 2 = 2.25 s, so 2.2 s is just inside it, and 0.3 s more
  // is past its end at 2.45 s.
  engine.RunSeconds(2.2);  // the first showing would have ended at 2.45 s
  EXPECT_TRUE(object->activeSelf());
  EXPECT_FLOAT_EQ(object->transform().localScale().x, 1.0f);
  engine.RunSeconds(0.3);
  EXPECT_FALSE(object->activeSelf());
}

}  // namespace
}  // namespace boltboxtest
