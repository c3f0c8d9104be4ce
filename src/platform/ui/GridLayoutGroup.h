#pragma once
#include "platform/math/Vector2.h"
#include "platform/ui/LayoutGroup.h"

namespace Pellmoor::Platform {

// Places the children in a grid of equal cells (every child gets cellSize),
// filling rows (startAxis Horizontal) or columns from startCorner. The
// number of columns comes from the rectangle's width (Flexible) or is fixed
// (FixedColumnCount / FixedRowCount with constraintCount).
class GridLayoutGroup : public LayoutGroup {
    PELLMOOR_OBJECT(GridLayoutGroup, LayoutGroup)
public:
    PELLMOOR_NESTED_ENUM(Corner, UpperLeft, UpperRight, LowerLeft, LowerRight)
    PELLMOOR_NESTED_ENUM(Axis, Horizontal, Vertical)
    PELLMOOR_NESTED_ENUM(Constraint, Flexible, FixedColumnCount, FixedRowCount)

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f, 0.0f};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int32_t constraintCount = 2;

    static void Reflect(TypeBuilder<GridLayoutGroup>& t);
    void SetLayout() override;
};

}  // namespace Pellmoor::Platform
