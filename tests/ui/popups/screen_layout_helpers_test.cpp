/*
 * Runs the screen-shape tests and the three layout components that use them on screens of chosen
 * size and safe area. The flow is the same throughout: set the screen, optionally create the
 * Helper, add a component to an object that already has its scale or position, then read the
 * result at once. No frame is run, so a component has to do its work while it is being added.
 * Without the Helper the shape tests fall back to fixed answers, which is why most tests create it
 * first.
 */
#include <gtest/gtest.h>

#include <optional>

#include "game/state/helper.h"
#include "platform/engine/engine.h"
#include "platform/render/screen.h"
#include "platform/ui/rect_transform.h"
#include "ui/popups/change_pos_ui.h"
#include "ui/popups/scale_fit_width.h"
#include "ui/popups/screen_shape.h"
#include "ui/popups/set_pos_ui.h"

namespace boltboxtest {
namespace {

namespace screen_shape = boltbox::screen_shape;

struct ScreenLayoutHelpersTest : ::testing::Test {
  engine::Engine engine;

  // Leaving out the safe area clears the one set before. The loops rely on this: an inset left
  // over from the previous pass would still make ChangePosUI answer true.
  void SetScreen(int width, int height, std::optional<engine::ScreenRect> safeArea = std::nullopt) {
    engine::Screen& screen = engine::Screen::Of(engine);
    screen.setSize({width, height});
    screen.setSafeArea(safeArea);
  }
  void CreateHelper() { engine.CreateObject("Helper")->AddComponent<boltbox::Helper>(); }
};

// The flag and the ratio are separate expectations: 560 x 1000 has a ratio just under 1 (0.56 /
// 0.5625) and still must not be scaled, while 1200 x 1000 is wider than 0.5625 and its ratio stops
// at 1.
struct ShapeCase {
  int width, height;
  bool scaleUI;
  float widthScaleRatio;
};

// 560 x 1000 is 0.56 in double precision but 0.5600000024 in single precision: not narrow.
const ShapeCase kShapes[] = {
    {1080, 1930, true, (1080.0f / 1930.0f) / 0.5625f},
    {1080, 1920, false, 1.0f},
    {560, 1000, false, 0.56f / 0.5625f},
    {540, 1200, true, 0.8f},
    {1200, 1000, false, 1.0f},
};

TEST_F(ScreenLayoutHelpersTest, ScreenShapeFollowsTheGameManagersTests) {
  CreateHelper();
  for (const ShapeCase& c : kShapes) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    SetScreen(c.width, c.height);
    EXPECT_EQ(screen_shape::ScaleUI(), c.scaleUI);
    EXPECT_FLOAT_EQ(screen_shape::WidthScaleRatio(), c.widthScaleRatio);
    EXPECT_FALSE(screen_shape::ChangePosUI());
    // The inset takes 100 pixels off the height and leaves the width alone, so a safe area smaller
    // than the screen is enough to ask for moved elements, whatever the shape.
    SetScreen(c.width, c.height, engine::ScreenRect{0, 60, c.width, c.height - 100});
    EXPECT_TRUE(screen_shape::ChangePosUI());
  }
}

TEST_F(ScreenLayoutHelpersTest, WithoutAGameManagerTheScreenCountsAsTheNineBySixteenLayout) {
  // With a Helper this screen would be narrow (0.45) and inset, so the three neutral answers can
  // come only from its absence.
  SetScreen(540, 1200, engine::ScreenRect{0, 60, 540, 1100});
  EXPECT_FALSE(screen_shape::ScaleUI());
  EXPECT_EQ(screen_shape::WidthScaleRatio(), 1.0f);
  EXPECT_FALSE(screen_shape::ChangePosUI());
}

TEST_F(ScreenLayoutHelpersTest, ScaleFitWidthShrinksOnlyOnNarrowScreens) {
  CreateHelper();
  for (const ShapeCase& c : kShapes) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    SetScreen(c.width, c.height);
    engine::GameObject* object = engine.CreateObject("Board");
    object->transform().setLocalScale({1.5f, 1.2f, 1});
    object->AddComponent<boltbox::ScaleFitWidth>(0.9f);
    // Both axes take the fitted x scale, and the old y of 1.2 is dropped: at 540 x 1200 that is
    // 0.9 * 1.5 * 0.8 = 1.08 for x and y.
    const float fitted = 0.9f * 1.5f * c.widthScaleRatio;
    const engine::Vec3 scale = object->transform().localScale();
    EXPECT_FLOAT_EQ(scale.x, c.scaleUI ? fitted : 1.5f);
    EXPECT_FLOAT_EQ(scale.y, c.scaleUI ? fitted : 1.2f);
  }
}

TEST_F(ScreenLayoutHelpersTest, NotchedScreensMoveElementsByOffsetOrToNewHeights) {
  CreateHelper();
  for (const bool notch : {true, false}) {
    SCOPED_TRACE(notch ? "notch" : "full safe area");
    if (notch)
      SetScreen(1080, 2340, engine::ScreenRect{0, 90, 1080, 2200});
    else
      SetScreen(1080, 2340);
    engine::GameObject* bar = engine.CreateObject("TopBar");
    auto* barRect = bar->AddComponent<engine::ui::RectTransform>();
    barRect->setAnchoredPosition({10, 200});
    // The two values are subtracted from the position: 10 - 4 = 6 and 200 - 60 = 140.
    bar->AddComponent<boltbox::SetPosUI>(4.0f, 60.0f);
    EXPECT_EQ(barRect->anchoredPosition(), notch ? (engine::Vec2{6, 140}) : (engine::Vec2{10, 200}));

    auto* title = engine.CreateObject("Title")->AddComponent<engine::ui::RectTransform>();
    title->setAnchoredPosition({-30, 500});
    auto* coins = engine.CreateObject("Coins")->AddComponent<engine::ui::RectTransform>();
    coins->setAnchoredPosition({40, 520});
    // Heights pair with elements by index and replace y outright, while x stays: the title goes to
    // -50 and the coins to 300.
    engine.CreateObject("Layout")->AddComponent<boltbox::ChangePosUI>(
        std::vector<engine::Ref<engine::ui::RectTransform>>{title, coins}, std::vector<float>{-50, 300});
    EXPECT_EQ(title->anchoredPosition(), notch ? (engine::Vec2{-30, -50}) : (engine::Vec2{-30, 500}));
    EXPECT_EQ(coins->anchoredPosition(), notch ? (engine::Vec2{40, 300}) : (engine::Vec2{40, 520}));
  }
}

}  // namespace
}  // namespace boltboxtest
