/*
 * Lines children up along one axis and aligns each of them separately on the other. LayoutAlong
 * receives the axis from a derived class, 0 for a row, and works in two passes: sizes along the
 * axis come first, because their total decides where the line starts, and placing follows. Width
 * and height settings are put in arrays indexed by axis, so one routine serves both directions.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace Pellmoor::Platform {

void HorizontalOrVerticalLayoutGroup::Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t) {
    t.PELLMOOR_FIELD(spacing)
        .PELLMOOR_FIELD(childControlWidth)
        .PELLMOOR_FIELD(childControlHeight)
        .PELLMOOR_FIELD(childForceExpandWidth)
        .PELLMOOR_FIELD(childForceExpandHeight)
        .PELLMOOR_FIELD(reverseArrangement);
}

void HorizontalOrVerticalLayoutGroup::LayoutAlong(int axis) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    std::vector<RectTransform*> children = LayoutChildren();
    // Also keeps n above zero for the division below.
    if (children.empty()) return;
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    const int cross = 1 - axis;
    const Vector2 size = rt->rect().size();
    const float room[2] = {size.x - static_cast<float>(padding.horizontal()),
                           size.y - static_cast<float>(padding.vertical())};
    const bool control[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
    const float n = static_cast<float>(children.size());

    std::vector<float> along(children.size());
    for (size_t i = 0; i < children.size(); ++i) {
        // Equal shares of what the gaps leave: room 320, spacing 10 and three children give (320 -
        // 20) / 3 = 100 each. Gaps wider than the room give size 0. Expanding has no effect unless
        // the group also controls the size.
        if (control[axis] && expand[axis])
            along[i] = std::max(0.0f, (room[axis] - spacing * (n - 1.0f)) / n);
        else if (control[axis])
            along[i] = PreferredSize(children[i], axis);
        else
            along[i] = children[i]->rect().size()[axis];
    }
    float used = spacing * (n - 1.0f);
    for (float a : along) used += a;
    float pos = StartOffset(axis, used);
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform* child = children[i];
        float across = child->rect().size()[cross];
        // A preferred size larger than the room is cut to it, so the child does not spill over the
        // padding.
        if (control[cross]) across = expand[cross] ? room[cross] : std::min(PreferredSize(child, cross), room[cross]);
        float crossPos = StartOffset(cross, across);
        SetChildAlongAxis(child, axis, pos, along[i]);
        SetChildAlongAxis(child, cross, crossPos, across);
        // Advances by the size just assigned, so children keep their gap even when sizes differ.
        pos += along[i] + spacing;
    }
}

}  // namespace Pellmoor::Platform
