#pragma once
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Platform {

template <class T> class TypeBuilder;

// The transform of a UI element: a rectangle placed relative to its
// parent's rectangle.
//
// anchorMin/anchorMax are fractions of the parent rectangle (equal anchors
// pin a point, different ones stretch); sizeDelta is the size beyond the
// anchors' span; pivot is the point of the own rectangle (0..1 fractions)
// that anchoredPosition places, measured from the anchors' reference point
// (the anchor rectangle's point at the pivot's fractions). Units are canvas
// units: the parent rectangle's units. rect() is in local space with the
// origin at the pivot, so local scale and rotation turn and grow the
// element about its pivot.
//
// The plain Transform placement follows: localPosition.xy is kept equal to
// the anchor reference + anchoredPosition (z is free). Moving the transform
// directly (position, localPosition) is also honoured: the anchored position
// is then taken from where it was put. The UI system brings every rect
// transform of a canvas in step each frame; the accessors here do it for the
// chain they need.
class RectTransform : public Transform {
    PELLMOOR_OBJECT(RectTransform, Transform)
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;
    ~RectTransform() override;
    static void Reflect(TypeBuilder<RectTransform>& t);

    Vector2 anchorMin() const { return _anchorMin; }
    void SetAnchorMin(const Vector2& v);
    Vector2 anchorMax() const { return _anchorMax; }
    void SetAnchorMax(const Vector2& v);
    Vector2 pivot() const { return _pivot; }
    void SetPivot(const Vector2& v);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(const Vector2& v);
    Vector2 sizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(const Vector2& v);
    // Sets anchors, pivot, size and position at once (one relayout).
    void SetLayout(const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& pivot,
                   const Vector2& anchoredPosition, const Vector2& sizeDelta);

    // Edges relative to the anchors: the lower-left corner's offset from
    // anchorMin and the upper-right corner's offset from anchorMax.
    Vector2 offsetMin() const;
    void SetOffsetMin(const Vector2& v);
    Vector2 offsetMax() const;
    void SetOffsetMax(const Vector2& v);

    // The rectangle in local space (origin at the pivot).
    Rect rect() const;
    // The parent's rectangle, or an empty one at the origin for a root.
    Rect parentRect() const;
    // Corners: bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]) const;

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Pins the element to one edge of its parent: anchors on that edge,
    // `inset` from it, `size` along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Brings localPosition in step with the layout (or adopts a position
    // that was set directly). SyncTree also does it for every descendant.
    void SyncLayout();
    // The same with the parent's rectangle already known (a walk from the
    // root hands it down instead of climbing the chain again per element).
    void SyncLayout(const Rect& parentRect);
    // This rectangle, given the parent's.
    Rect RectIn(const Rect& parentRect) const;
    void SyncTree();
    // Syncs the ancestors' chain from the top down to this one.
    void SyncChain() const;

    void TakeOver(Transform& other) override;
    RectTransform* AsRectTransform() override { return this; }
    using Transform::AsRectTransform;

private:
    bool MovedExternally() const;
    Vector2 AnchorReference() const { return AnchorReference(parentRect()); }
    Vector2 AnchorReference(const Rect& parent) const;
    void Adopt() { Adopt(parentRect()); }
    void Adopt(const Rect& parent);
    void Relayout(bool children);

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{0.0f, 0.0f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    bool _synced = false;
    Vector2 _syncedLocal;
};

// The transform as a UI rectangle, or null (also for null).
inline RectTransform* AsRect(Transform* t) { return t ? t->AsRectTransform() : nullptr; }
inline const RectTransform* AsRect(const Transform* t) { return t ? t->AsRectTransform() : nullptr; }

}  // namespace Pellmoor::Platform
