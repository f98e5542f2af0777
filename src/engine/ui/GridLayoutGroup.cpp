/*
 * Lays children out in equal cells, working out the column and row counts from the constraint or
 * from the current rectangle. CalculateLayoutInput reports the space the grid asks for on one
 * axis, and SetLayout then applies it. The horizontal pass has to come first: a flexible grid
 * derives its row count from the width already in place, and SetLayout sets only widths on axis 0
 * and places the children on both axes during the vertical pass.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {
namespace {
// floor(v) as an int, clamped to [lo, hi]; NaN gives lo.
int FloorToIntClamped(float v, int lo, int hi) {
    // NaN fails both comparisons below, and converting it to int is undefined. The comparisons are
    // made in double because float cannot hold INT_MAX exactly.
    if (std::isnan(v)) return lo;
    double f = std::floor(static_cast<double>(v));
    if (f <= lo) return lo;
    if (f >= hi) return hi;
    return static_cast<int>(f);
}
// Division rounded up: 7 children in rows of 3 give (7 + 2) / 3 = 3 rows. A divisor of zero or
// less gives 0.
int CeilDiv(int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; }
}  // namespace

void GridLayoutGroup::CellCounts(int n, int& cellCountX, int& cellCountY) const {
    int count = std::max(1, constraintCount);
    Vector2 size = RectTransform::Of(gameObject()).rect().size();
    cellCountX = 1;
    cellCountY = 1;
    switch (constraint) {
        case Constraint::FixedColumnCount:
            cellCountX = count;
            // With 3 fixed columns, 7 children need 3 rows; up to 3 children stay in the single
            // row set above.
            if (n > cellCountX) cellCountY = CeilDiv(n, cellCountX);
            break;
        case Constraint::FixedRowCount:
            cellCountY = count;
            if (n > cellCountY) cellCountX = CeilDiv(n, cellCountY);
            break;
        case Constraint::Flexible: {
            // A row of k cells has k - 1 gaps, so one spacing is added to the width before
            // dividing by the step. Width 320 without padding, cells of 100 and spacing 10 give
            // 330 / 110 = 3 columns. The 0.001 keeps an exact fit from losing a column to
            // rounding, and the lower bound keeps one column in a rectangle that is too narrow.
            float stepX = cellSize.x + spacing.x, stepY = cellSize.y + spacing.y;
            cellCountX = stepX <= 0 ? INT_MAX
                                    : FloorToIntClamped((size.x - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) / stepX, 1, INT_MAX);
            cellCountY = stepY <= 0 ? INT_MAX
                                    : FloorToIntClamped((size.y - static_cast<float>(padding.vertical()) + spacing.y + 0.001f) / stepY, 1, INT_MAX);
            break;
        }
    }
}

void GridLayoutGroup::CalculateLayoutInput(int axis) {
    int n = static_cast<int>(RectChildren().size());
    int count = std::max(1, constraintCount);
    if (axis == 0) {
        int minColumns = 1, preferredColumns = 1;
        if (constraint == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = count;
        } else if (constraint == Constraint::FixedRowCount) {
            minColumns = preferredColumns = CeilDiv(n, count);
        } else {
            minColumns = 1;
            // Aims at a roughly square grid: 7 children have a root of about 2.65, so 3 columns
            // are preferred.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
        }
        float pad = static_cast<float>(padding.horizontal());
        // Each column brings one spacing, and the surplus one is taken off: 3 columns of 100 with
        // spacing 10 ask for 330 - 10 = 320 plus padding.
        SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
                              pad + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x, -1, 0);
    } else {
        int minRows = 1;
        if (constraint == Constraint::FixedColumnCount) {
            minRows = CeilDiv(n, count);
        } else if (constraint == Constraint::FixedRowCount) {
            minRows = count;
        } else {
            int cx = 1, cy = 1;
            // Reads the rectangle's present width, so a stale width would give the wrong number of
            // rows.
            CellCounts(n, cx, cy);
            minRows = CeilDiv(n, cx);
        }
        float space = static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
        SetLayoutInputForAxis(space, space, -1, 1);
    }
}

void GridLayoutGroup::SetLayout(int axis) {
    auto children = RectChildren();
    if (axis == 0) {
        // Sizes first; places are set with the vertical pass.
        for (RectTransform* c : children) c->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, cellSize.x);
        return;
    }
    int n = static_cast<int>(children.size());
    // The clamps below need an upper bound of at least 1.
    if (n == 0) return;
    int cellCountX = 1, cellCountY = 1;
    CellCounts(n, cellCountX, cellCountY);
    // Relies on the order of Corner: odd values are the right-hand corners, and values from 2 up
    // are the lower ones.
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Only cells in use count towards the aligned block. Two children where five columns fit
        // make a block two wide, which is then centred or pushed aside as a whole.
        actualX = std::clamp(cellCountX, 1, n);
        actualY = std::clamp(cellCountY, 1, CeilDiv(n, cellsPerMainAxis));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, n);
        actualX = std::clamp(cellCountX, 1, CeilDiv(n, cellsPerMainAxis));
    }
    float requiredX = static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x;
    float requiredY = static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y;
    float startX = GetStartOffset(0, requiredX);
    float startY = GetStartOffset(1, requiredY);
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis == Axis::Horizontal) {
            // Child 5 in rows of 3 lands in column 2, row 1.
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        // Mirrors within the used block, not the full capacity: with 3 columns in use, column 2
        // becomes column 0.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        RectTransform& c = *children[static_cast<size_t>(i)];
        SetChildAlongAxis(c, 0, startX + (cellSize.x + spacing.x) * static_cast<float>(px), cellSize.x);
        SetChildAlongAxis(c, 1, startY + (cellSize.y + spacing.y) * static_cast<float>(py), cellSize.y);
    }
}

}  // namespace engine
