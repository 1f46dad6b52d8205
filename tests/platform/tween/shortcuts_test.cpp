/*
 * Drives the tween shortcuts through a real engine and reads the results back from the components
 * they animate. A shortcut starts a tween, but no value moves until the engine runs frames, so the
 * tests alternate between starting tweens, stepping half of their 0.5 s and comparing. Linear
 * easing is set where a midpoint is checked, because half the time then means half the distance;
 * the other tweens are checked at their end alone.
 */
#include "platform/engine/engine.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/ui_shortcuts.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using namespace engine::tween;

namespace {

struct TweenShortcutsFixture : ::testing::Test {
  Engine engine;
  // Initialised after engine, on which it depends; swapping the two members would call
  // CreateObject on an engine not yet constructed.
  GameObject* object = engine.CreateObject("popup");
  // Half of a 0.5 s tween, then the rest.
  void Half() { engine.RunFrames(15, 60); }
};

}  // namespace

using TweenShortcuts = TweenShortcutsFixture;

TEST_F(TweenShortcuts, ImageFillFadeAndColour) {
  auto* image = object->AddComponent<ui::Image>();
  image->setColor({0.2f, 0.4f, 0.6f, 1});
  image->setFillAmount(2);
  EXPECT_EQ(image->fillAmount(), 1.0f) << "fill is clamped";

  // The clamped fill of 1 is the start value, so halfway to 0.25 is 1 - 0.75 / 2 = 0.625. Both
  // tweens run on the same image at once without stopping each other.
  FillAmount(*image, 0.25f, 0.5f).SetEase(Ease::Linear);
  Fade(*image, 0, 0.5f).SetEase(Ease::Linear);
  Half();
  EXPECT_NEAR(image->fillAmount(), 0.625f, 1e-5f);
  EXPECT_NEAR(image->color().a, 0.5f, 1e-5f);
  Half();
  EXPECT_EQ(image->fillAmount(), 0.25f);
  EXPECT_EQ(image->color(), (Color{0.2f, 0.4f, 0.6f, 0})) << "a fade leaves the tint alone";

  ToColor(*image, {1, 0, 0, 1}, 0.5f);
  Half();
  Half();
  EXPECT_EQ(image->color(), (Color{1, 0, 0, 1}));
}

TEST_F(TweenShortcuts, RectSizeAndAnchoredPosition) {
  auto* rect = object->AddComponent<ui::RectTransform>();
  rect->setSizeDelta({100, 50});
  rect->setAnchoredPosition({10, 20});
  SizeDelta(*rect, {200, 150}, 0.5f).SetEase(Ease::Linear);
  AnchoredPositionY(*rect, -20, 0.5f).SetEase(Ease::Linear);
  Half();
  EXPECT_NEAR(rect->sizeDelta().x, 150, 1e-3f);
  EXPECT_NEAR(rect->anchoredPosition().y, 0, 1e-3f);
  Half();
  EXPECT_EQ(rect->sizeDelta(), (Vec2{200, 150}));
  EXPECT_EQ(rect->anchoredPosition(), (Vec2{10, -20}));

  // The single-axis tween must keep the other axis: the height stays at the 150 left by the
  // earlier SizeDelta.
  AnchoredPosition(*rect, {1, 2}, 0.5f);
  SizeDeltaX(*rect, 7, 0.5f);
  Half();
  Half();
  EXPECT_EQ(rect->anchoredPosition(), (Vec2{1, 2}));
  EXPECT_EQ(rect->sizeDelta(), (Vec2{7, 150}));
}

TEST_F(TweenShortcuts, TransformMoveScaleAndRotate) {
  GameObject* parent = engine.CreateObject("board");
  parent->transform().setLocalPosition({10, 0, 0});
  object->transform().SetParent(&parent->transform());
  Transform& t = object->transform();
  // Set after parenting, so (1, 1, 1) is in the parent's space whatever SetParent did to the local
  // position.
  t.setLocalPosition({1, 1, 1});

  MoveY(t, 5, 0.5f);
  LocalMoveX(t, 3, 0.5f).SetRelative();
  Scale(t, 2.0f, 0.5f);
  RotateZ(t, 720, 0.5f).SetEase(Ease::Linear);
  Half();
  EXPECT_NEAR(t.rotationZ(), 360, 1e-3f) << "plain numbers: two full turns, not the shortest way";
  Half();
  EXPECT_NEAR(t.position().x, 14, 1e-5f) << "relative: 1 + 3 in the parent, + 10 for the parent";
  EXPECT_NEAR(t.position().y, 5, 1e-5f);
  EXPECT_EQ(t.localPosition().z, 1.0f);
  EXPECT_EQ(t.localScale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(t.rotationZ(), 720.0f);
}

TEST_F(TweenShortcuts, GenericFloatAndDelayedCall) {
  Vec2 offset{0, 0};
  To(object, [&] { return offset; }, [&](Vec2 v) { offset = v; }, Vec2{4, -4}, 0.5f);
  std::vector<std::int64_t> calls;
  DelayedCall(object, 0.5f, [&] { calls.push_back(engine.time().frameCount); });
  DelayedCall(object, 0.25f, [&] { calls.push_back(-engine.time().frameCount); }).SetUpdate(true);
  // Twenty paused frames let just the unscaled call through, at 0.25 s * 60 = frame 15, recorded
  // as -15 to tell it apart. The scaled call needs 30 frames of running time after the pause,
  // hence 20 + 30 = 50.
  engine.time().timeScale = 0;
  engine.RunFrames(20, 60);
  engine.time().timeScale = 1;
  engine.RunFrames(40, 60);
  EXPECT_EQ(calls, (std::vector<std::int64_t>{-15, 50})) << "the unscaled one ran while paused";
  EXPECT_EQ(offset, (Vec2{4, -4}));
}
