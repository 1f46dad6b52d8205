/*
 * Lays out grids of equal cells and compares where the cells land on screen, then checks the size
 * a grid asks for. For placement, a new engine, screen and canvas are built for each case, the
 * grid is configured before its children are added, and Layout() runs before any node is looked
 * up. Rects have y pointing up while screen pixels have y pointing down, so a cell's top-left
 * corner is taken from min.x and max.y and then mapped to the screen.
 */
#include "platform/engine/engine.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

struct GridCase {
  const char* name;
  int cells;
  GridConstraint constraint;
  // Has no effect on a flexible grid: the first case passes 1 and still gets four columns.
  int count;
  Vec2 alignment;
  Vec2 lastCellTopLeft;  // screen pixels
};

}  // namespace

// At 1080 x 1920 a canvas unit is a pixel. The grid is 500 x 400 in the middle (its top-left at
// 290, 760), cells 100 x 50, spacing 10 x 20, padding 5 left and 7 top.
TEST(GridLayout, PlacesCellsRowByRowForEachConstraintAndAlignment) {
  // The padding leaves 495 x 393 inside. Four columns take 4 * 100 + 3 * 10 = 430 and a fifth
  // would need 540. Two centred columns take 210, so they start at 5 + (495 - 210) / 2 = 147.5;
  // two centred rows take 120, so they start at 7 + (393 - 120) / 2 = 143.5. Five cells in two
  // rows need three columns, which puts the last in the second.
  const GridCase cases[] = {
      {"flexible fits four columns", 7, GridConstraint::Flexible, 1, {0, 1}, {290 + 5 + 220, 760 + 7 + 70}},
      {"two columns", 5, GridConstraint::FixedColumnCount, 2, {0, 1}, {290 + 5, 760 + 7 + 140}},
      {"two rows", 5, GridConstraint::FixedRowCount, 2, {0, 1}, {290 + 5 + 110, 760 + 7 + 70}},
      {"short row centred on top", 2, GridConstraint::Flexible, 1, {0.5f, 1}, {290 + 147.5f + 110, 760 + 7}},
      {"block centred", 4, GridConstraint::FixedColumnCount, 2, {0.5f, 0.5f}, {290 + 147.5f + 110, 760 + 143.5f + 70}},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    Screen::Of(engine).setSize({1080, 1920});
    auto* canvas = engine.CreateObject("canvas")->AddComponent<Canvas>();
    auto* gridObject = engine.CreateObject("grid", &canvas->gameObject().transform());
    gridObject->AddComponent<RectTransform>()->setSizeDelta({500, 400});
    auto* grid = gridObject->AddComponent<GridLayout>();
    grid->setCellSize({100, 50});
    grid->setSpacing({10, 20});
    grid->setPadding({5, 0, 7, 0});
    grid->setConstraint(c.constraint, c.count);
    grid->setChildAlignment(c.alignment);
    // Neither the inactive child nor the one without a rect may take up a cell. They come first,
    // so counting them would shift the cells that follow.
    engine.CreateObject("hidden", &gridObject->transform())->AddComponent<RectTransform>()->gameObject().SetActive(false);
    engine.CreateObject("no rect", &gridObject->transform());
    std::vector<GameObject*> cells;
    for (int i = 0; i < c.cells; ++i) {
      cells.push_back(engine.CreateObject("cell", &gridObject->transform()));
      // An off-centre pivot shows that cells are placed by their corners, not by their pivots.
      cells.back()->AddComponent<RectTransform>()->setPivot({0.2f, 0.7f});
    }
    canvas->Layout();
    auto topLeft = [&](GameObject* cell) {
      const UiNode* node = canvas->FindNode(*cell);
      return node->toScreen.Apply({node->rect.min.x, node->rect.max.y});
    };
    const Vec2 first = topLeft(cells.front()), last = topLeft(cells.back());
    EXPECT_NEAR(last.x, c.lastCellTopLeft.x, 1e-3);
    EXPECT_NEAR(last.y, c.lastCellTopLeft.y, 1e-3);
    EXPECT_LE(first.x, last.x);
    EXPECT_LE(first.y, last.y) << "the first cell is in the top row";
    const UiNode* node = canvas->FindNode(*cells.back());
    EXPECT_EQ(node->rect.size(), Vec2(100, 50));
  }
}

TEST(GridLayout, RequiredSizeCoversTheRowsUsed) {
  Engine engine;
  auto* grid = engine.CreateObject("grid")->AddComponent<GridLayout>();
  grid->setCellSize({100, 50});
  grid->setSpacing({10, 20});
  grid->setPadding({5, 5, 7, 3});
  grid->setConstraint(GridConstraint::FixedColumnCount, 3);
  // Seven cells in three columns make three rows: 3 * 100 + 2 * 10 = 320 wide and 3 * 50 + 2 * 20
  // = 190 high. Two cells fill just two of the three columns, so the width drops to 210.
  EXPECT_EQ(grid->RequiredSize(7, 0), Vec2(5 + 5 + 320, 7 + 3 + 190));
  EXPECT_EQ(grid->RequiredSize(2, 0), Vec2(5 + 5 + 210, 7 + 3 + 50));
}
