#pragma once
#include "platform/ui/LayoutGroup.h"

namespace Pellmoor::Platform {

// Places the children one after another along one axis with `spacing`
// between them. With childControlWidth/Height the group sets the
// children's size on that axis: along the row the natural (preferred)
// size, or equal shares of the room when childForceExpand is also on;
// across the row the full room when childForceExpand is on, else the
// natural size. Without control the children keep their own sizes.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    PELLMOOR_OBJECT(HorizontalOrVerticalLayoutGroup, LayoutGroup)
public:
    float spacing = 0.0f;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool reverseArrangement = false;

    static void Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t);

protected:
    void LayoutAlong(int axis);
};

}  // namespace Pellmoor::Platform
