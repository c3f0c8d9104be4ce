/*
 * Supplies the steps a derived SetLayout builds on: collect the children, measure them, find where
 * their block starts and place each one. The results are computed from the current rectangles on
 * every call and not stored, so changes to padding, size or the child list count at the next
 * layout.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Pellmoor::Platform {

void RectOffset::Reflect(TypeBuilder<RectOffset>& t) {
    t.PELLMOOR_FIELD(left)
        .PELLMOOR_FIELD(right)
        .PELLMOOR_FIELD(top)
        .PELLMOOR_FIELD(bottom);
}

void LayoutGroup::Reflect(TypeBuilder<LayoutGroup>& t) {
    t.PELLMOOR_FIELD(padding).PELLMOOR_FIELD(childAlignment);
}

RectTransform* LayoutGroup::rectTransform() const { return AsRect(transform()); }

// Inactive children and those awaiting destruction are skipped, so they leave no gap.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* t : transform()->children())
        if (auto* rt = AsRect(t); rt && rt->gameObject()->activeSelf() && !rt->IsDestroyRequested())
            out.push_back(rt);
    return out;
}

// The alignment value is read as row * 3 + column, giving 0, 0.5 or 1 of the surplus. Width 200,
// padding 10 on both sides and a used width of 100 leave 80, so a centred block starts at 50. A
// block that is too big makes the surplus negative and, when centred, overflows equally on both
// sides.
float LayoutGroup::StartOffset(int axis, float used) const {
    RectTransform* rt = rectTransform();
    float available = rt ? rt->rect().size()[axis] : 0.0f;
    float required = used + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    float surplus = available - required;
    int column = static_cast<int>(childAlignment) % 3, row = static_cast<int>(childAlignment) / 3;
    float align = (axis == 0 ? column : row) * 0.5f;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * align;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

float LayoutGroup::PreferredSize(RectTransform* child, int axis) {
    // Starts below zero so that a graphic preferring size 0 still counts; only a child without
    // enabled graphics keeps its current size.
    float best = -1.0f;
    for (const auto& c : child->gameObject()->components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled())
            best = std::max(best, axis == 0 ? g->preferredWidth() : g->preferredHeight());
    return best >= 0.0f ? best : child->rect().size()[axis];
}

}  // namespace Pellmoor::Platform
