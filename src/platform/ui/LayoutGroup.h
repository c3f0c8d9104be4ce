#pragma once
#include <vector>

#include "platform/core/FieldTypes.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/TextLayout.h"

namespace Pellmoor::Platform {

class RectTransform;

// Space kept free inside a layout group's rectangle, canvas units.
struct RectOffset {
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;
    PELLMOOR_RECORD(RectOffset)
    static void Reflect(TypeBuilder<RectOffset>& t);
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

// Base of the components that place their children. The UI system applies
// every active group in its layout pass (parents before children), so
// children follow changes of the group's size and of the child list. The
// children laid out are the active ones with a RectTransform, in sibling
// order. childAlignment places the children's block inside the padding.
class LayoutGroup : public Behaviour {
    PELLMOOR_OBJECT(LayoutGroup, Behaviour)
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    static void Reflect(TypeBuilder<LayoutGroup>& t);

    // Places the children now.
    virtual void SetLayout() = 0;

protected:
    std::vector<RectTransform*> LayoutChildren() const;
    RectTransform* rectTransform() const;
    // Where a block of `used` canvas units starts along an axis (0: x from
    // the left edge, 1: y from the top edge), padding and alignment included.
    float StartOffset(int axis, float used) const;
    // Places a child `pos` units from the left (axis 0) or top (axis 1) edge.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
    // A child's natural size along an axis (its graphics' preferred size,
    // else its current size).
    static float PreferredSize(RectTransform* child, int axis);
};

}  // namespace Pellmoor::Platform
