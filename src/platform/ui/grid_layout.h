#pragma once
// Places the element's active children that have a rect transform in a grid of equal cells, row by
// row from the top-left, inside its rectangle less the padding. The column count is fixed, follows
// from a fixed row count, or (flexible) is as many cells as fit the width. The block of cells is
// aligned in the free space by childAlignment: (0, 1) top-left, (0.5, 1) top-centre, (0.5, 0.5)
// centre. Children keep their pivots; their anchors, position and size are the grid's.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/ui/layout_hooks.h"

namespace engine::ui {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

struct GridPadding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class GridLayout : public Component, public ChildLayout {
 public:
  Vec2 cellSize() const { return cellSize_; }
  void setCellSize(Vec2 size) { cellSize_ = size; }
  Vec2 spacing() const { return spacing_; }
  void setSpacing(Vec2 spacing) { spacing_ = spacing; }
  GridPadding padding() const { return padding_; }
  void setPadding(GridPadding padding) { padding_ = padding; }
  GridConstraint constraint() const { return constraint_; }
  // count is the number of columns or rows; at least one.
  void setConstraint(GridConstraint constraint, int count = 1);
  int constraintCount() const { return count_; }
  Vec2 childAlignment() const { return alignment_; }
  void setChildAlignment(Vec2 alignment) { alignment_ = alignment; }

  // Columns used for the given number of cells in a rectangle of the given width.
  int Columns(int cells, float width) const;
  // The size the grid needs for that many cells, padding included (to size scroll content).
  Vec2 RequiredSize(int cells, float width) const;

  void ArrangeChildren(const UiRect& ownRect) override;

 private:
  Vec2 cellSize_{100, 100};
  Vec2 spacing_{};
  GridPadding padding_;
  GridConstraint constraint_ = GridConstraint::Flexible;
  int count_ = 1;
  Vec2 alignment_{0, 1};
};

}  // namespace engine::ui
