/*
 * Checks the arithmetic that turns anchors, pivots and sizes into rectangles, and those rectangles
 * into screen pixels. One test calls the placement rule directly on a made-up parent; the fixture
 * tests go through a Canvas, its scale factor and nested elements. The last test covers image
 * fills by comparing the area of the returned outline with the requested fraction. Canvas
 * coordinates grow upwards and screen coordinates downwards, which is why boxes are reordered
 * before they are compared.
 */
#include "platform/engine/engine.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <stdexcept>

using namespace engine;
using namespace engine::ui;

namespace {

struct UiLayoutFixture : ::testing::Test {
  Engine engine;
  Canvas* canvas = nullptr;

  UiLayoutFixture() {
    Screen::Of(engine).setSize({540, 960});
    canvas = engine.CreateObject("canvas")->AddComponent<Canvas>();
  }

  RectTransform* Element(const char* name, GameObject* parent = nullptr) {
    auto* object = engine.CreateObject(name, &(parent ? parent : &canvas->gameObject())->transform());
    return object->AddComponent<RectTransform>();
  }

  // The element's rectangle in screen pixels (left, top, right, bottom).
  std::array<float, 4> ScreenBox(RectTransform* rect) {
    // Layout runs on each call, so the box reflects anchors, scales or a screen size changed since
    // the previous one.
    canvas->Layout();
    const UiNode* node = canvas->FindNode(rect->gameObject());
    // FindNode gives null for an element without a place in the layout; throwing fails the test
    // with a reason instead of a null access.
    if (!node) throw std::runtime_error("the element is not laid out");
    const Vec2 a = node->toScreen.Apply(node->rect.min), b = node->toScreen.Apply(node->rect.max);
    // The change of y direction turns the rectangle's bottom into the larger screen y, so the
    // corners are sorted again into left, top, right, bottom.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  }
};

}  // namespace

using UiLayout = UiLayoutFixture;

TEST(RectLayoutRule, AnchorsPivotAndSizeGiveTheRectangle) {
  Engine engine;
  auto* object = engine.CreateObject("e");
  auto* rect = object->AddComponent<RectTransform>();
  const UiRect parent{{0, 0}, {1000, 2000}};
  struct Case {
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Vec2 pivotInParent, size;
  };
  // With equal anchors the size is sizeDelta itself: in the second row the anchor (0, 1) is at (0,
  // 2000), and the position (20, -30) moves the pivot to (20, 1970). With stretched anchors
  // sizeDelta is added to the anchored span: in the third row 1000 - 40 gives 960 and 2000 - 100
  // gives 1900.
  const Case cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {500, 1000}, {100, 50}},
      {{0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}, {20, 1970}, {100, 50}},
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}, {500, 1000}, {960, 1900}},
      {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 200}, {500, 10}, {1000, 200}},
      {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-5, 0}, {300, 300}, {995, 1000}, {300, 300}},
  };
  for (const Case& c : cases) {
    rect->setAnchors(c.anchorMin, c.anchorMax);
    rect->setPivot(c.pivot);
    rect->setAnchoredPosition(c.position);
    rect->setSizeDelta(c.sizeDelta);
    const UiPlacement p = PlaceInParent(*rect, parent, object->transform());
    // The element's own origin is its pivot, so mapping (0, 0) gives the pivot's place in the
    // parent.
    EXPECT_EQ(p.toParent.Apply({0, 0}), c.pivotInParent);
    EXPECT_EQ(p.rect.size(), c.size);
    // The rectangle is measured from the pivot: in the fourth row a size of 1000 x 200 with pivot
    // (0.5, 0) starts at (-500, 0).
    EXPECT_EQ(p.rect.min, (Vec2{-c.size.x * c.pivot.x, -c.size.y * c.pivot.y}));
  }
}

TEST_F(UiLayout, CanvasScalesTheReferenceResolutionToTheScreen) {
  struct Case {
    PixelSize screen;
    float match, scale;
  };
  // On 1080 x 2400 the width ratio to the 1080 x 1920 reference is 1 and the height ratio 1.25.
  // Match 0 takes the first, 1 the second, and 0.5 their geometric mean, the square root of 1.25.
  for (const Case& c : {Case{{540, 960}, 0, 0.5f}, Case{{1080, 2400}, 0, 1}, Case{{1080, 2400}, 1, 1.25f},
                        Case{{1080, 2400}, 0.5f, std::sqrt(1.25f)}}) {
    Screen::Of(engine).setSize(c.screen);
    canvas->setMatchWidthOrHeight(c.match);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
    // The canvas resizes so that it still fills the screen: at scale 1.25 it is 864 units wide,
    // and 864 x 1.25 is 1080.
    EXPECT_NEAR(canvas->size().x * c.scale, c.screen.width, 1e-3f);
  }
}

TEST_F(UiLayout, ElementsLandOnTheScreenThroughNestedParents) {
  // A full-width bar at the top, 200 units high; a 100-unit square in its bottom-right corner.
  auto* bar = Element("bar");
  bar->setAnchors({0, 1}, {1, 1});
  bar->setPivot({0.5f, 1});
  bar->setSizeDelta({0, 200});
  auto* square = Element("square", &bar->gameObject());
  square->setAnchors({1, 0}, {1, 0});
  square->setPivot({1, 0});
  square->setSizeDelta({100, 100});

  auto box = ScreenBox(bar);
  EXPECT_EQ(box, (std::array<float, 4>{0, 0, 540, 100}));
  // At half scale the 100-unit square is 50 pixels wide and sits on the bar's lower right corner
  // at (540, 100).
  EXPECT_EQ(ScreenBox(square), (std::array<float, 4>{490, 50, 540, 100}));

  Screen::Of(engine).setSize({1080, 2400});
  // The width now equals the reference, so the scale is 1; the taller screen leaves the bar at 200
  // pixels.
  EXPECT_EQ(ScreenBox(bar), (std::array<float, 4>{0, 0, 1080, 200}));
  EXPECT_EQ(ScreenBox(square), (std::array<float, 4>{980, 100, 1080, 200}));

  bar->transform().setLocalScale({0.5f, 0.5f, 1});
  // The bar's pivot is at (540, 0) on screen. The square's right edge, 540 pixels from it, moves
  // to 540 + 270 = 810, and its rows 100 to 200 become 50 to 100.
  EXPECT_EQ(ScreenBox(square), (std::array<float, 4>{760, 50, 810, 100})) << "scaled about the bar's pivot";
}

TEST(ImageFill, OutlineCoversTheFilledFraction) {
  const UiRect rect{{0, 0}, {100, 50}};
  const UiRect square{{0, 0}, {50, 50}};
  // Shoelace formula: the modulo closes the outline, and the absolute value makes the result
  // independent of winding direction.
  auto area = [](const std::vector<Vec2>& p) {
    float a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    return std::abs(a) / 2;
  };
  struct Case {
    FillMethod method;
    float amount;
    bool reversed;
  };
  // Radial fills sweep an angle: on a square, eighths of a turn are eighths of the area.
  for (const Case& c : {Case{FillMethod::Horizontal, 0.3f, false}, Case{FillMethod::Horizontal, 0.3f, true},
                        Case{FillMethod::Vertical, 0.6f, false}, Case{FillMethod::Radial360, 0.125f, false},
                        Case{FillMethod::Radial360, 0.625f, true}, Case{FillMethod::Radial360, 0.875f, false}}) {
    const UiRect& r = c.method == FillMethod::Radial360 ? square : rect;
    const float full = r.size().x * r.size().y;
    // The tolerance is in area units: a fill of 0.3 on the 100 x 50 rectangle should cover 1500 of
    // 5000.
    EXPECT_NEAR(area(Image::FillOutline(r, c.method, c.amount, c.reversed)), full * c.amount, 1.0f)
        << static_cast<int>(c.method) << " " << c.amount;
  }
  // A fill of nothing gives no outline at all, not one of zero area.
  EXPECT_TRUE(Image::FillOutline(rect, FillMethod::Radial360, 0, false).empty());
  const auto left = Image::FillOutline(rect, FillMethod::Horizontal, 0.3f, false);
  // These checks depend on vertex order: the outline starts on the left edge of the filled part,
  // and its third point is on the right edge. Reversed, the filled part starts at 100 - 30 = 70.
  EXPECT_EQ(left[0].x, 0);
  EXPECT_NEAR(left[2].x, 30, 1e-4f);
  const auto right = Image::FillOutline(rect, FillMethod::Horizontal, 0.3f, true);
  EXPECT_NEAR(right[0].x, 70, 1e-4f);
  // A clockwise eighth from the top ends on the ray 45 degrees right of up, through the top edge.
  const auto eighth = Image::FillOutline(rect, FillMethod::Radial360, 0.125f, false);
  // From the centre (50, 25) the ray climbs 25 to the top edge and moves 25 to the right, ending
  // at (75, 50).
  EXPECT_NEAR(eighth.back().x, 75, 1e-3f);
  EXPECT_NEAR(eighth.back().y, 50, 1e-3f);
}
