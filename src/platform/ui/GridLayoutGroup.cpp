/*
 * Lays children out in equal cells: the column and row counts are settled first, then the
 * lower-left corner of the whole block, and each cell follows from its index alone. One child can
 * therefore be placed without the others, by the same steps as the full arrangement, so the two
 * agree.
 */
#include "platform/ui/GridLayoutGroup.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace platform {
namespace {

// Rounds up, so a partly filled last line counts: 7 by 3 gives 9 / 3 = 3. `by` must not be 0.
int CeilDiv(int count, int by) { return (count + by - 1) / by; }

}  // namespace

void GridLayoutGroup::SetConstraintCount(int count) {
  if (count < 1) {
    log::Warning("GridLayoutGroup::SetConstraintCount refused " + std::to_string(count) +
                 ": a grid needs at least one column or row. It stays " + std::to_string(constraintCount_) + ".");
    return;
  }
  constraintCount_ = count;
}

std::vector<Rect> GridLayoutGroup::Arrange(const Rect& area, const std::vector<GameObject*>& children) const {
  std::vector<Rect> layouts;
  const int count = static_cast<int>(children.size());
  // Zero children could give a shape with no columns or rows, and Cell divides by those.
  if (count == 0) return layouts;
  const Cells cells = CellsFor(area, count);
  layouts.reserve(children.size());
  for (int i = 0; i < count; ++i) layouts.push_back(Cell(cells, i));
  return layouts;
}

Rect GridLayoutGroup::ArrangeOne(const Rect& area, const std::vector<GameObject*>& children, std::size_t index) const {
  return Cell(CellsFor(area, static_cast<int>(children.size())), static_cast<int>(index));
}

GridLayoutGroup::Cells GridLayoutGroup::CellsFor(const Rect& area, int count) const {
  const Rect padded = PaddedArea(area);
  const Shape shape = ShapeFor(padded, count);
  const glm::vec2 cells(static_cast<float>(shape.columns), static_cast<float>(shape.rows));
  // There is one gap fewer than cells: 3 columns of 100 with spacing 10 are 320 wide.
  const glm::vec2 block = cells * cellSize_ + (cells - 1.0f) * spacing_;
  return Cells{shape, AlignedCorner(padded, block)};
}

Rect GridLayoutGroup::Cell(const Cells& cells, int index) const {
  const Shape& shape = cells.shape;
  const bool fromRight = startCorner_ == Corner::UpperRight || startCorner_ == Corner::LowerRight;
  const bool fromBottom = startCorner_ == Corner::LowerLeft || startCorner_ == Corner::LowerRight;
  // Along the start axis the index wraps; across it, it counts full lines. With 3 columns filled
  // horizontally, index 4 is column 1, row 1.
  int column = startAxis_ == Axis::Horizontal ? index % shape.columns : index / shape.rows;
  int row = startAxis_ == Axis::Horizontal ? index / shape.columns : index % shape.rows;
  if (fromRight) column = shape.columns - 1 - column;
  // Screen y points up while a top start counts downwards, so of 3 rows the first becomes row 2.
  if (!fromBottom) row = shape.rows - 1 - row;  // row 0 is the lowest from here on
  const glm::vec2 min = cells.corner + glm::vec2(column, row) * (cellSize_ + spacing_);
  return Rect{min, min + cellSize_};
}

GridLayoutGroup::Shape GridLayoutGroup::ShapeFor(const Rect& padded, int count) const {
  int columns = 1;
  int rows = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    columns = constraintCount_;
    rows = CeilDiv(count, columns);
  } else if (constraint_ == Constraint::FixedRowCount) {
    rows = constraintCount_;
    columns = CeilDiv(count, rows);
  } else if (startAxis_ == Axis::Horizontal) {
    columns = Fit(padded.width(), cellSize_.x, spacing_.x);
    rows = CeilDiv(count, columns);
  } else {
    rows = Fit(padded.height(), cellSize_.y, spacing_.y);
    columns = CeilDiv(count, rows);
  }
  // A partly filled grid is only as wide (or high) as the cells it uses.
  if (startAxis_ == Axis::Horizontal) columns = std::min(columns, count);
  if (startAxis_ == Axis::Vertical) rows = std::min(rows, count);
  return Shape{columns, rows};
}

int GridLayoutGroup::Fit(float length, float cell, float gap) {
  const float step = cell + gap;
  // Written as a negation so that NaN also ends here, along with the zero step that would divide
  // by zero.
  if (!(step > 0.0f)) return 1;
  // The extra gap stands in for the one the last cell lacks: 320 with cells of 100 and gap 10
  // gives 330 / 110 = 3, not 2.
  return std::max(1, static_cast<int>(std::floor((length + gap) / step)));
}

}  // namespace platform
