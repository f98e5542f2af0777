#pragma once
// Children in a grid of equal cells: filled along startAxis from startCorner; the number of
// columns (or rows) is fixed by the constraint or, when flexible, as many as fit the rectangle.
// The filled block is aligned by childAlignment.
#include "engine/Math.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public Cloneable<GridLayoutGroup, LayoutGroup> {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f, 0.0f};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;  // at least 1

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

    // Cells along each axis for the current rectangle and child count.
    void CellCounts(int childCount, int& cellCountX, int& cellCountY) const;
};

}  // namespace engine
