/*
 * Checks that an element with a SafeArea component ends up covering the screen's safe rectangle,
 * whatever its own position was. Size and safe area are set on the screen first, then Layout()
 * places the element, and its corners are mapped back to pixels for comparison.
 */
#include "platform/engine/engine.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/safe_area.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;

TEST(SafeArea, FitsTheElementToTheScreensSafeArea) {
  struct Case {
    PixelSize screen;
    ScreenRect safe;
  };
  // Safe rectangles are in pixels from the top-left. The first one ends at 132 + 2166 = 2298,
  // leaving 102 at the bottom.
  const Case cases[] = {
      {{1080, 2400}, {0, 132, 1080, 2400 - 132 - 102}},  // notch on top, home bar below
      {{2400, 1080}, {88, 0, 2400 - 176, 1080 - 60}},    // sideways, notch at both sides
      {{540, 960}, {0, 0, 540, 960}},                    // no notch
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.width << "x" << c.screen.height);
    Engine engine;
    Screen::Of(engine).setSize(c.screen);
    Screen::Of(engine).setSafeArea(c.safe);
    auto* canvas = engine.CreateObject("canvas")->AddComponent<Canvas>();
    auto* object = engine.CreateObject("safe", &canvas->gameObject().transform());
    // An offset that has to be overridden; left in place, it would shift the corners.
    object->AddComponent<RectTransform>()->setAnchoredPosition({30, 40});
    object->AddComponent<SafeArea>();
    canvas->Layout();
    const UiNode* node = canvas->FindNode(*object);
    ASSERT_NE(node, nullptr);
    const Vec2 topLeft = node->toScreen.Apply({node->rect.min.x, node->rect.max.y});
    const Vec2 bottomRight = node->toScreen.Apply({node->rect.max.x, node->rect.min.y});
    EXPECT_NEAR(topLeft.x, c.safe.x, 0.01);
    EXPECT_NEAR(topLeft.y, c.safe.y, 0.01);
    EXPECT_NEAR(bottomRight.x, c.safe.x + c.safe.width, 0.01);
    EXPECT_NEAR(bottomRight.y, c.safe.y + c.safe.height, 0.01);
  }
}
