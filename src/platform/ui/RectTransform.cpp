/*
 * Computes a UI rectangle from anchors, pivot and size delta, and writes the matching
 * localPosition into the plain transform. Rectangles are worked out on demand by climbing the
 * parents, while positions are stored and need a sync before world-space results can be read.
 * _synced and _syncedLocal hold what the last sync left behind, so a later difference in
 * localPosition shows that the transform was moved directly. The setters change the layout fields
 * and end in Relayout, which syncs this element alone or its subtree too.
 */
#include "platform/ui/RectTransform.h"

#include <vector>

#include "platform/core/FieldTypes.h"

namespace Pellmoor::Platform {

RectTransform::~RectTransform() = default;

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    // The sync state is not registered, as it describes the running transform and not the layout.
    t.PELLMOOR_FIELD_AS("anchorMin", _anchorMin)
        .PELLMOOR_FIELD_AS("anchorMax", _anchorMax)
        .PELLMOOR_FIELD_AS("pivot", _pivot)
        .PELLMOOR_FIELD_AS("anchoredPosition", _anchoredPosition)
        .PELLMOOR_FIELD_AS("sizeDelta", _sizeDelta);
}

namespace {
const RectTransform* ParentRect(const Transform* t) { return AsRect(t->parent()); }
}  // namespace

// Geometry ----------------------------------------------------------------------

Rect RectTransform::parentRect() const {
    const RectTransform* p = ParentRect(this);
    // With an empty parent rectangle the anchors have no effect: the size is sizeDelta and the
    // anchor reference is the origin.
    return p ? p->rect() : Rect{};
}

// Recursive through parentRect(), so the cost grows with the depth of the chain.
Rect RectTransform::rect() const { return RectIn(parentRect()); }

Rect RectTransform::RectIn(const Rect& parent) const {
    // Parent width 800, anchors 0.25 and 0.75, sizeDelta 20: 800 * 0.5 + 20 = 420. With pivot 0.5
    // the left edge is then at -210. Nothing clamps the size, so a sizeDelta below minus the
    // anchors' span gives a negative one.
    Vector2 size = Vector2::Scale(parent.size(), _anchorMax - _anchorMin) + _sizeDelta;
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    // For a parent spanning -400 to 400 and anchors 0.25 and 0.75, pivot 0.5 gives the fraction
    // 0.5 and the reference 0; pivot 0 gives 0.25 and -200.
    Vector2 anchor{_anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x,
              _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y};
    return parent.min() + Vector2::Scale(parent.size(), anchor);
}

bool RectTransform::MovedExternally() const {
    // Before the first sync there is no layout position to compare with, so localPosition does not
    // count as a move.
    if (!_synced) return false;
    const Vector3& lp = localPosition();
    return lp.x != _syncedLocal.x || lp.y != _syncedLocal.y;
}

Vector2 RectTransform::anchoredPosition() const {
    // Answers from the transform's real place without storing it, which keeps this getter const.
    if (MovedExternally()) return localPosition().ToVector2() - AnchorReference();
    return _anchoredPosition;
}

void RectTransform::Adopt(const Rect& parent) {
    if (MovedExternally()) _anchoredPosition = localPosition().ToVector2() - AnchorReference(parent);
}

void RectTransform::SyncLayout() { SyncLayout(parentRect()); }

void RectTransform::SyncLayout(const Rect& parent) {
    Adopt(parent);
    Vector3 lp = localPosition();
    Vector2 want = AnchorReference(parent) + _anchoredPosition;
    // Writes when something differs or on the first sync, so an element already in place is left
    // alone. z is passed through unchanged.
    if (!_synced || want.x != lp.x || want.y != lp.y) SetLocalPosition({want.x, want.y, lp.z});
    // Read back from the transform, since MovedExternally compares exactly and must see the stored
    // value.
    _syncedLocal = localPosition().ToVector2();
    _synced = true;
}

void RectTransform::SyncTree() {
    std::vector<RectTransform*> stack{this};
    while (!stack.empty()) {
        RectTransform* t = stack.back();
        stack.pop_back();
        t->SyncLayout();
        const auto& kids = t->children();
        // Pushed in reverse so that children are visited in their own order. A child that is not a
        // rect transform is not pushed, and the walk does not go below it.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (auto* rt = AsRect(*it)) stack.push_back(rt);
    }
}

void RectTransform::SyncChain() const {
    std::vector<RectTransform*> chain;
    // Plain transforms in between are left out of the chain, but the climb goes on past them to
    // the root.
    for (Transform* t = const_cast<RectTransform*>(this); t; t = t->parent())
        if (auto* rt = AsRect(t)) chain.push_back(rt);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->SyncLayout();
}

// Children depend on this element's size and pivot, not on where it stands, so a change of
// anchoredPosition alone can pass false.
void RectTransform::Relayout(bool children) {
    if (children)
        SyncTree();
    else
        SyncLayout();
}

// Setters ---------------------------------------------------------------------

void RectTransform::SetAnchorMin(const Vector2& v) {
    Adopt();
    _anchorMin = v;
    Relayout(true);
}

void RectTransform::SetAnchorMax(const Vector2& v) {
    Adopt();
    _anchorMax = v;
    Relayout(true);
}

void RectTransform::SetPivot(const Vector2& v) {
    Adopt();
    _pivot = v;
    Relayout(true);
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
    Adopt();
    _anchoredPosition = v;
    Relayout(false);
}

void RectTransform::SetSizeDelta(const Vector2& v) {
    Adopt();
    _sizeDelta = v;
    Relayout(true);
}

void RectTransform::SetLayout(const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& pivot,
                              const Vector2& anchoredPosition, const Vector2& sizeDelta) {
    Adopt();
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    _pivot = pivot;
    _anchoredPosition = anchoredPosition;
    _sizeDelta = sizeDelta;
    Relayout(true);
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Vector2::Scale(_sizeDelta, _pivot); }

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(_sizeDelta, Vector2::one() - _pivot);
}

void RectTransform::SetOffsetMin(const Vector2& v) {
    Adopt();
    // The lower-left corner moves by offset while the upper-right one stays. Position 0, size 100,
    // pivot 0.5, new offsetMin -70: offset is -20, the size becomes 120 and the position -10, so
    // offsetMax is still 50.
    Vector2 offset = v - (_anchoredPosition - Vector2::Scale(_sizeDelta, _pivot));
    _sizeDelta -= offset;
    _anchoredPosition += Vector2::Scale(offset, Vector2::one() - _pivot);
    Relayout(true);
}

void RectTransform::SetOffsetMax(const Vector2& v) {
    Adopt();
    Vector2 offset = v - (_anchoredPosition + Vector2::Scale(_sizeDelta, Vector2::one() - _pivot));
    _sizeDelta += offset;
    _anchoredPosition += Vector2::Scale(offset, _pivot);
    Relayout(true);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Adopt();
    int i = axis == Axis::Horizontal ? 0 : 1;
    Vector2 parentSize = parentRect().size();
    // The inverse of RectIn: for size 420 in a parent of 800 with anchors 0.25 and 0.75, sizeDelta
    // becomes 20.
    _sizeDelta[i] = size - parentSize[i] * (_anchorMax[i] - _anchorMin[i]);
    Relayout(true);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Adopt();
    int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchor = end ? 1.0f : 0.0f;
    _anchorMin[i] = anchor;
    _anchorMax[i] = anchor;
    _sizeDelta[i] = size;
    // The position is that of the pivot, not of the near edge. Inset 10, size 100, pivot 0.5 gives
    // 60 from the left edge or -60 from the right one. The other axis keeps its values.
    _anchoredPosition[i] = end ? -inset - size * (1.0f - _pivot[i]) : inset + size * _pivot[i];
    Relayout(true);
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    Rect r = rect();
    corners[0] = {r.xMin(), r.yMin(), 0.0f};
    corners[1] = {r.xMin(), r.yMax(), 0.0f};
    corners[2] = {r.xMax(), r.yMax(), 0.0f};
    corners[3] = {r.xMax(), r.yMin(), 0.0f};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    // The matrix depends on the ancestors' positions as well, so the whole chain must be in step
    // before it is read.
    SyncChain();
    GetLocalCorners(corners);
    const Matrix4x4& m = localToWorldMatrix();
    for (int i = 0; i < 4; ++i) corners[i] = m.MultiplyPoint3x4(corners[i]);
}

void RectTransform::TakeOver(Transform& other) {
    Transform::TakeOver(other);
    // Makes the next SyncLayout place the transform from the layout instead of reading its current
    // position as a direct move.
    _synced = false;
}

}  // namespace Pellmoor::Platform
