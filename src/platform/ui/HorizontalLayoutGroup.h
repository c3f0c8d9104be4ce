#pragma once
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace Pellmoor::Platform {

// Places the children in a row, left to right (see HorizontalOrVerticalLayoutGroup).
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    PELLMOOR_OBJECT(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)
public:
    void SetLayout() override { LayoutAlong(0); }
};

}  // namespace Pellmoor::Platform
