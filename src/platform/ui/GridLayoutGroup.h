#pragma once
// Children in cells of one size, filled from the start corner along the start
// axis: with a fixed column count, a row of that many cells, then the next row.
// The grid as a whole follows the child alignment inside the padded area.

#include "platform/ui/LayoutGroup.h"

#include <glm/glm.hpp>

namespace platform {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  // Flexible fits as many cells along the start axis as the area holds.
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  glm::vec2 cellSize() const { return cellSize_; }
  void SetCellSize(glm::vec2 size) { cellSize_ = size; }
  glm::vec2 spacing() const { return spacing_; }
  void SetSpacing(glm::vec2 spacing) { spacing_ = spacing; }
  Corner startCorner() const { return startCorner_; }
  void SetStartCorner(Corner corner) { startCorner_ = corner; }
  Axis startAxis() const { return startAxis_; }
  void SetStartAxis(Axis axis) { startAxis_ = axis; }
  Constraint constraint() const { return constraint_; }
  void SetConstraint(Constraint constraint) { constraint_ = constraint; }
  int constraintCount() const { return constraintCount_; }
  // At least 1; smaller counts are refused with a log line.
  void SetConstraintCount(int count);

  std::vector<Rect> Arrange(const Rect& area, const std::vector<GameObject*>& children) const override;
  Rect ArrangeOne(const Rect& area, const std::vector<GameObject*>& children, std::size_t index) const override;

 private:
  struct Shape {
    int columns;
    int rows;
  };
  // Where the cells of a grid of `count` children go inside `area`.
  struct Cells {
    Shape shape;
    glm::vec2 corner;
  };

  Cells CellsFor(const Rect& area, int count) const;
  Rect Cell(const Cells& cells, int index) const;

  Shape ShapeFor(const Rect& padded, int count) const;
  // How many cells of `cell` with `gap` between them fit in `length` (at least one).
  static int Fit(float length, float cell, float gap);

  glm::vec2 cellSize_{100.0f};
  glm::vec2 spacing_{0.0f};
  Corner startCorner_ = Corner::UpperLeft;
  Axis startAxis_ = Axis::Horizontal;
  Constraint constraint_ = Constraint::Flexible;
  int constraintCount_ = 2;
};

}  // namespace platform
