/*
 * Arranges the layout children in equal cells. SetLayout first settles how many columns and rows
 * the grid may have, then shrinks that to what the children occupy, aligns the resulting block
 * inside the rectangle and places the children by index. Child order therefore decides the cell,
 * and startAxis and startCorner only change how an index maps to a column and row.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace Pellmoor::Platform {

void GridLayoutGroup::Reflect(TypeBuilder<GridLayoutGroup>& t) {
    t.PELLMOOR_FIELD(cellSize)
        .PELLMOOR_FIELD(spacing)
        .PELLMOOR_FIELD(startCorner)
        .PELLMOOR_FIELD(startAxis)
        .PELLMOOR_FIELD(constraint)
        .PELLMOOR_FIELD(constraintCount);
}

void GridLayoutGroup::SetLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    std::vector<RectTransform*> children = LayoutChildren();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    const Vector2 cell{std::max(0.0f, cellSize.x), std::max(0.0f, cellSize.y)};
    const Vector2 size = rt->rect().size();
    // At least 1, since the count is used as a divisor below.
    const int count = std::max(1, static_cast<int>(constraintCount));
    auto ceilDiv = [](int a, int b) { return (a + b - 1) / b; };

    int cellsX = 1, cellsY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = count;
        cellsY = ceilDiv(n, cellsX);
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = count;
        cellsX = ceilDiv(n, cellsY);
    } else {
        // n cells need n * c + (n - 1) * gap, so n is at most (space + gap) / (c + gap). Space 320
        // with cells of 100 and a gap of 10 gives 330 / 110 = 3. The 0.001 keeps rounding error
        // from losing a cell that fits exactly, and a pitch of zero or less falls back to one
        // cell.
        auto fit = [](float space, float c, float gap) {
            return c + gap <= 0.0f ? 1 : std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (c + gap))));
        };
        cellsX = fit(size.x - static_cast<float>(padding.horizontal()), cell.x, spacing.x);
        cellsY = fit(size.y - static_cast<float>(padding.vertical()), cell.y, spacing.y);
    }
    int perMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        perMainAxis = cellsX;
        // Limits the block to the children present: two children in a grid three columns wide make
        // it two columns, so alignment works on the visible part and not on empty cells.
        actualX = std::clamp(cellsX, 1, n);
        actualY = std::clamp(cellsY, 1, ceilDiv(n, perMainAxis));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, n);
        actualX = std::clamp(cellsX, 1, ceilDiv(n, perMainAxis));
    }
    // There is one gap fewer than cells: three columns of 100 with spacing 10 need 320.
    Vector2 required{static_cast<float>(actualX) * cell.x + static_cast<float>(actualX - 1) * spacing.x,
                     static_cast<float>(actualY) * cell.y + static_cast<float>(actualY - 1) * spacing.y};
    Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    // Relies on the order of the Corner values: odd ones are on the right, and the last two are at
    // the bottom.
    const int cornerX = static_cast<int>(startCorner) % 2, cornerY = static_cast<int>(startCorner) / 2;
    for (int i = 0; i < n; ++i) {
        int x, y;
        if (startAxis == Axis::Horizontal) {
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Mirrors within the occupied columns: with three of them, column 0 becomes 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        SetChildAlongAxis(children[static_cast<size_t>(i)], 0, start.x + (cell.x + spacing.x) * static_cast<float>(x), cell.x);
        SetChildAlongAxis(children[static_cast<size_t>(i)], 1, start.y + (cell.y + spacing.y) * static_cast<float>(y), cell.y);
    }
}

}  // namespace Pellmoor::Platform
