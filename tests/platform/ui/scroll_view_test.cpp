/*
 * Scrolls a tall content rect inside a small viewport by feeding pointer events, and checks its
 * offset, velocity, clicks and recorded draws. Events go to the UI event system, while frames
 * stepped in between let motion develop and the recording backend capture what is drawn. The drag
 * helper starts on a button, so the same gesture also tests that a scroll takes the press away
 * from the child under it. Offsets are in canvas units and drags in pixels, so one pixel of drag
 * inside the range moves the content two units.
 */
#include "platform/engine/engine.h"
#include "platform/render/recording_render_backend.h"
#include "platform/render/render_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_event_system.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using namespace engine::ui;

namespace {

// Screen centre, and also the button's centre while the top is showing: the button spans 100 to
// 300 of the viewport's 400 units.
constexpr Vec2 kCentre{270, 480};
// Identifies the button among the recorded draws.
constexpr Color kButtonColour{0.9f, 0.1f, 0.3f, 1};

// On a 540 x 960 screen (two canvas units a pixel): a 400 x 400 viewport in the middle, 200 px on
// screen, whose content is 1200 units tall and hangs from the viewport's top, so it scrolls from
// 0 (top showing) to 800 (bottom showing). A button fills the middle of the first screenful.
struct ScrollFixture : ::testing::Test {
  int clicks = 0;
  Engine engine;
  RecordingRenderBackend* backend = nullptr;
  ScrollView* scroll = nullptr;
  RectTransform* content = nullptr;
  Button* button = nullptr;

  ScrollFixture() {
    auto recording = std::make_unique<RecordingRenderBackend>(PixelSize{540, 960});
    // Keeps a plain pointer for the tests before ownership moves to the render system; it must not
    // be used after the engine is gone.
    backend = recording.get();
    RenderSystem::Of(engine).setBackend(std::move(recording));
    auto* canvas = engine.CreateObject("canvas")->AddComponent<Canvas>();
    auto* viewport = engine.CreateObject("viewport", &canvas->gameObject().transform());
    viewport->AddComponent<RectTransform>()->setSizeDelta({400, 400});
    viewport->AddComponent<Image>();
    scroll = viewport->AddComponent<ScrollView>();
    auto* contentObject = engine.CreateObject("content", &viewport->transform());
    content = contentObject->AddComponent<RectTransform>();
    // Anchored and pivoted at the top edge, the content has an anchored y of 0 at the top, and
    // that y grows as it scrolls up. The zero width delta below makes it as wide as the viewport.
    content->setAnchors({0, 1}, {1, 1});
    content->setPivot({0.5f, 1});
    content->setSizeDelta({0, 1200});
    scroll->setContent(content);
    auto* buttonObject = engine.CreateObject("button", &contentObject->transform());
    auto* rect = buttonObject->AddComponent<RectTransform>();
    rect->setAnchors({0.5f, 1}, {0.5f, 1});
    rect->setPivot({0.5f, 1});
    rect->setAnchoredPosition({0, -100});
    rect->setSizeDelta({200, 200});
    buttonObject->AddComponent<Image>()->setColor(kButtonColour);
    button = buttonObject->AddComponent<Button>();
    button->AddListener([this] { ++clicks; });
    // Runs one frame so that draws exist before a test looks at them.
    engine.Step(1.0 / 60);
  }

  // Presses on the button and drags by the given screen pixels in steps of a frame each.
  void Drag(Vec2 by, int steps = 10, bool release = true) {
    auto& events = UiEventSystem::Of(engine);
    events.Feed({PointerPhase::Down, kCentre});
    for (int i = 1; i <= steps; ++i) {
      // The last step lands exactly on the full distance. Without release the pointer stays down,
      // which lets a test look at the content while it is still held.
      events.Feed({PointerPhase::Move, kCentre + by * (float(i) / float(steps))});
      engine.Step(1.0 / 60);
    }
    if (release) events.Feed({PointerPhase::Up, kCentre + by});
  }

  float offset() const { return content->anchoredPosition().y; }
};

}  // namespace

using ScrollViewTest = ScrollFixture;

TEST_F(ScrollViewTest, ClampedDragFollowsThePointerStopsAtBothEndsAndNeverClicks) {
  scroll->setMovement(ScrollMovement::Clamped);
  // Without inertia the content stays where the release left it, so the offsets can be compared
  // exactly.
  scroll->setInertia(false);
  struct Case {
    float dragPixels;  // screen y; negative drags the content up
    float offsetAfter;
  };
  // Each case goes on from the offset the previous one left: 0 + 200 = 200, then 2200 is clamped
  // to 800, later 800 - 300 = 500. Reversing after a drag past the end must respond at once, with
  // no leftover distance to undo.
  const Case cases[] = {{-100, 200}, {-1000, 800}, {-50, 800}, {150, 500}, {3000, 0}, {20, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "drag " << c.dragPixels);
    Drag({0, c.dragPixels});
    EXPECT_NEAR(offset(), c.offsetAfter, 1e-3);
    EXPECT_EQ(content->anchoredPosition().x, 0) << "the horizontal axis is off";
    EXPECT_FALSE(button->pressed());
  }
  EXPECT_EQ(clicks, 0);

  UiEventSystem::Of(engine).Feed({PointerPhase::Down, kCentre});
  UiEventSystem::Of(engine).Feed({PointerPhase::Up, kCentre});
  EXPECT_EQ(clicks, 1) << "a tap without a drag still reaches the button";
}

TEST_F(ScrollViewTest, ElasticDragOvershootsWithResistanceAndSpringsBack) {
  scroll->setInertia(false);
  // Held down, because the spring pulls the content back after release. The pointer travels 2000
  // units, but the content gets less than 400 past the end.
  Drag({0, -1000}, 10, false);
  EXPECT_GT(offset(), 800);
  EXPECT_LT(offset(), 800 + 400) << "never further past the end than the viewport's height";
  UiEventSystem::Of(engine).Feed({PointerPhase::Up, kCentre + Vec2{0, -1000}});
  engine.RunSeconds(1, 60);
  EXPECT_FLOAT_EQ(offset(), 800);

  Drag({0, 400});
  engine.RunSeconds(1, 60);
  EXPECT_FLOAT_EQ(offset(), 0);
  EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollViewTest, AFlickKeepsGoingAfterReleaseThenComesToRestInRange) {
  scroll->setMovement(ScrollMovement::Clamped);
  // 120 units in 4 frames, far from the end, so the content has room to coast.
  Drag({0, -60}, 4);
  const float released = offset();
  EXPECT_GT(scroll->velocity().y, 0);
  engine.RunFrames(10, 60);
  EXPECT_GT(offset(), released) << "inertia carries the content on";
  engine.RunSeconds(5, 60);
  // Exactly zero: the velocity has to stop, not just fade towards nothing.
  EXPECT_EQ(scroll->velocity().y, 0);
  EXPECT_LE(offset(), 800);

  // 1200 units exceed the whole range, so the end is hit during the drag and the remaining speed
  // must not carry past it.
  Drag({0, -600}, 3);
  engine.RunSeconds(2, 60);
  EXPECT_FLOAT_EQ(offset(), 800) << "a clamped flick stops at the end";
  EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollViewTest, ChildrenAreClippedToTheViewportForDrawingAndTaps) {
  const ScreenRect viewport{170, 380, 200, 200};
  // Looks the draw up afresh at each call, since stepping a frame changes what was recorded.
  // Returns null if the button was not drawn, hence the asserts before it is used.
  auto buttonDraw = [this]() -> const RecordedDraw* {
    for (const RecordedDraw& d : backend->draws())
      if (d.color.r == kButtonColour.r && d.color.a == 1) return &d;
    return nullptr;
  };
  ASSERT_NE(buttonDraw(), nullptr);
  EXPECT_EQ(buttonDraw()->clip, viewport);
  EXPECT_EQ(backend->draws().front().clip, std::nullopt) << "the viewport's own image is not clipped";

  scroll->setMovement(ScrollMovement::Clamped);
  scroll->setInertia(false);
  // The content moves up by 800 units, or 400 px, taking the button from 430..530 to 30..130. The
  // tap at y = 80 is therefore still on the screen but above the viewport, so it is the clipping
  // that rejects it.
  Drag({0, -1000});
  engine.Step(1.0 / 60);
  ASSERT_NE(buttonDraw(), nullptr);
  EXPECT_LT(buttonDraw()->boundsMax.y, viewport.y) << "scrolled above the viewport";
  EXPECT_EQ(buttonDraw()->clip, viewport);
  const float buttonY = (buttonDraw()->boundsMin.y + buttonDraw()->boundsMax.y) / 2;
  UiEventSystem::Of(engine).Feed({PointerPhase::Down, {270, buttonY}});
  UiEventSystem::Of(engine).Feed({PointerPhase::Up, {270, buttonY}});
  EXPECT_EQ(clicks, 0) << "a button scrolled out of view takes no tap";
}
