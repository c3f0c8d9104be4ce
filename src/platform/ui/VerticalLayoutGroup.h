#pragma once
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace Pellmoor::Platform {

// Places the children in a column, top to bottom (see HorizontalOrVerticalLayoutGroup).
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    PELLMOOR_OBJECT(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)
public:
    void SetLayout() override { LayoutAlong(1); }
};

}  // namespace Pellmoor::Platform
