/*
 * Presses and drags a slider through the UI event system and checks its value, the notifications
 * its listener gets and the fill that shows the value. No frames are stepped: feeding an event or
 * setting a value must update everything at once. The track is 200 px long in both orientations,
 * so a pointer position converts to a value by its distance from the starting end divided by 200,
 * scaled to the range.
 */
#include "platform/engine/engine.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_event_system.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

// A 540 x 960 screen (two canvas units a pixel) with a slider in the middle: 400 x 40 units
// (x 170..370 px) when horizontal, 40 x 400 (y 380..580 px) when vertical.
struct SliderFixture : ::testing::Test {
  // Declared before the engine so that it outlives the slider whose listener writes to it.
  std::vector<float> heard;
  Engine engine;
  Slider* slider = nullptr;
  RectTransform* fill = nullptr;

  SliderFixture() {
    Screen::Of(engine).setSize({540, 960});
    auto* canvas = engine.CreateObject("canvas")->AddComponent<Canvas>();
    auto* track = engine.CreateObject("slider", &canvas->gameObject().transform());
    track->AddComponent<RectTransform>()->setSizeDelta({400, 40});
    track->AddComponent<Image>();
    slider = track->AddComponent<Slider>();
    auto* fillObject = engine.CreateObject("fill", &track->transform());
    fill = fillObject->AddComponent<RectTransform>();
    fillObject->AddComponent<Image>();
    // The slider shows its value by moving this rect's anchors, so anchorMax().x equals the
    // normalised value when it runs left to right.
    slider->setFillRect(fill);
    slider->AddListener([this](float v) { heard.push_back(v); });
  }

  void Press(Vec2 at) {
    auto& events = UiEventSystem::Of(engine);
    events.Feed({PointerPhase::Down, at});
    events.Feed({PointerPhase::Up, at});
  }
};

}  // namespace

using SliderTest = SliderFixture;

TEST_F(SliderTest, ValueFollowsThePointerAlongTheSlidersDirection) {
  struct Case {
    SliderDirection direction;
    float min, max;
    Vec2 press;
    float value;
  };
  // Pressing x = 320 is 150 px from the left, so 0.75, or 0.25 from the right. At y = 430 the
  // distance is 150 px from the bottom but 50 from the top, and 0.25 of the range -1..1 is -0.5.
  // The press at y = 485 shows that the cross axis is ignored.
  const Case cases[] = {
      {SliderDirection::LeftToRight, 0, 1, {170, 480}, 0},
      {SliderDirection::LeftToRight, 0, 1, {270, 480}, 0.5f},
      {SliderDirection::LeftToRight, 0, 1, {320, 485}, 0.75f},
      {SliderDirection::RightToLeft, 0, 1, {320, 480}, 0.25f},
      {SliderDirection::LeftToRight, 10, 20, {220, 480}, 12.5f},
      {SliderDirection::BottomToTop, 0, 1, {270, 430}, 0.75f},
      {SliderDirection::TopToBottom, -1, 1, {270, 430}, -0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "press " << c.press.x << "," << c.press.y << " range " << c.min << ".." << c.max);
    const bool vertical = c.direction == SliderDirection::BottomToTop || c.direction == SliderDirection::TopToBottom;
    slider->gameObject().GetComponent<RectTransform>()->setSizeDelta(vertical ? Vec2{40, 400} : Vec2{400, 40});
    slider->setDirection(c.direction);
    slider->setRange(c.min, c.max);
    // Starts from the maximum, which no case expects as its result, so each press is a real change
    // and is heard exactly once. Clearing the list afterwards drops anything the setup reported.
    slider->setValueWithoutNotify(c.max);
    heard.clear();
    Press(c.press);
    EXPECT_NEAR(slider->value(), c.value, 1e-4);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NEAR(heard[0], c.value, 1e-4);
  }
}

TEST_F(SliderTest, DraggingPastTheEndsClampsListenersHearOnlyChangesAndTheFillFollows) {
  auto& events = UiEventSystem::Of(engine);
  events.Feed({PointerPhase::Down, {270, 480}});
  events.Feed({PointerPhase::Move, {320, 480}});
  events.Feed({PointerPhase::Move, {500, 470}});
  events.Feed({PointerPhase::Move, {520, 470}});
  events.Feed({PointerPhase::Move, {0, 480}});
  events.Feed({PointerPhase::Up, {0, 480}});
  // Five positions and a release give four notifications: 500 and 520 both lie past the right end
  // at 370 and clamp to 1.
  EXPECT_EQ(heard, (std::vector<float>{0.5f, 0.75f, 1, 0})) << "the second move past the end changes nothing";
  EXPECT_EQ(fill->anchorMax().x, 0);

  slider->setValue(0.25f);
  EXPECT_EQ(fill->anchorMax().x, 0.25f);
  // Clamped to 1. Setting a value from code notifies as well, so these two calls bring the count
  // from 4 to 6.
  slider->setValue(7);
  EXPECT_EQ(slider->value(), 1);
  EXPECT_EQ(heard.size(), 6u);

  slider->setInteractable(false);
  // This point stands for 0, so a value still at 1 proves that the press was ignored.
  Press({170, 480});
  EXPECT_EQ(slider->value(), 1) << "a slider that is not interactable ignores the pointer";
  // Restored so that the disabled state alone can block the next press.
  slider->setInteractable(true);
  slider->setEnabled(false);
  Press({170, 480});
  EXPECT_EQ(slider->value(), 1) << "nor does a disabled one";
}
