/*
 * Lays children out as a grid by rewriting their rect transforms. ArrangeChildren gathers the
 * cells, sizes the whole block with RequiredSize to align it, then places each cell by the column
 * count from Columns. Both get the same cell count and width, so alignment and placement agree.
 */
#include "platform/ui/grid_layout.h"

#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::ui {

void GridLayout::setConstraint(GridConstraint constraint, int count) {
  constraint_ = constraint;
  count_ = std::max(count, 1);
}

int GridLayout::Columns(int cells, float width) const {
  switch (constraint_) {
    case GridConstraint::FixedColumnCount:
      return count_;
    case GridConstraint::FixedRowCount:
      // Rounds up so the cells never need more rows than asked: 7 cells in 3 rows give 9 / 3 = 3
      // columns.
      return std::max(1, (cells + count_ - 1) / count_);
    case GridConstraint::Flexible:
      break;
  }
  // n cells have n - 1 gaps, so one extra spacing makes each cell cost a whole step: width 320,
  // cells of 100 and spacing 10 give 330 / 110 = 3 columns.
  const float free = width - padding_.left - padding_.right + spacing_.x;
  const float step = cellSize_.x + spacing_.x;
  return step > 0 ? std::max(1, static_cast<int>(std::floor(free / step + 1e-4f))) : 1;
}

Vec2 GridLayout::RequiredSize(int cells, float width) const {
  // A single short row counts just its own cells, so it is aligned by the width it really takes.
  const int columns = std::min(Columns(cells, width), std::max(cells, 1));
  const int rows = std::max(1, (cells + columns - 1) / columns);
  return {padding_.left + padding_.right + columns * cellSize_.x + (columns - 1) * spacing_.x,
          padding_.top + padding_.bottom + rows * cellSize_.y + (rows - 1) * spacing_.y};
}

void GridLayout::ArrangeChildren(const UiRect& ownRect) {
  std::vector<RectTransform*> cells;
  for (const auto& child : gameObject().children())
    if (child->activeSelf())
      if (auto* rect = child->GetComponent<RectTransform>()) cells.push_back(rect);
  if (cells.empty()) return;
  const int count = static_cast<int>(cells.size());
  const Vec2 size = ownRect.size();
  const Vec2 block = RequiredSize(count, size.x);
  const float left = padding_.left + (size.x - block.x) * alignment_.x;
  const float top = padding_.top + (size.y - block.y) * (1 - alignment_.y);
  const int columns = Columns(count, size.x);
  for (int i = 0; i < count; ++i) {
    RectTransform& cell = *cells[static_cast<std::size_t>(i)];
    const int column = i % columns, row = i / columns;
    // Measured from the parent's top-left corner with y up, so lower rows are more negative.
    const Vec2 cellMin{left + column * (cellSize_.x + spacing_.x), -(top + row * (cellSize_.y + spacing_.y) + cellSize_.y)};
    cell.setAnchors({0, 1}, {0, 1});
    cell.setSizeDelta(cellSize_);
    cell.setAnchoredPosition({cellMin.x + cellSize_.x * cell.pivot().x, cellMin.y + cellSize_.y * cell.pivot().y});
  }
}

}  // namespace engine::ui
