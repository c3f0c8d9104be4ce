#pragma once
#include <string_view>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace Pellmoor::Platform {

enum class Space { World, Self };

// Position, rotation and scale of a scene object, and its place in the
// hierarchy. World values are cached and recomputed when the transform or
// one of its parents changes.
class Transform : public Component {
    PELLMOOR_OBJECT(Transform, Component)
public:
    Transform() = default;
    ~Transform() override;

    // Hierarchy.
    Transform* parent() const { return _parent; }
    // Re-parents; with worldPositionStays the world placement is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    const std::vector<Transform*>& children() const { return _children; }
    int childCount() const { return static_cast<int>(_children.size()); }
    // Changes whenever an object below this one (or this one) gains a
    // component or a transform is put under it: a cached look at what hangs
    // below (which components) stays right while this stamp holds.
    uint64_t subtreeStamp() const { return _subtreeStamp; }
    void NoteSubtreeChange() {
        const uint64_t stamp = ++_subtreeStamps;
        for (Transform* t = this; t; t = t->_parent) t->_subtreeStamp = stamp;
    }
    Transform* GetChild(int index) const;
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;
    void DetachChildren();

    // Local placement.
    const Vector3& localPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& localRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& q);
    const Vector3& localScale() const { return _localScale; }
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& e);
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

    // World placement (read from the cache, brought up to date first when
    // something moved).
    Vector3 position() const {
        if (_dirty) UpdateCache();
        return {_localToWorld.m[12], _localToWorld.m[13], _localToWorld.m[14]};
    }
    void SetPosition(const Vector3& p);
    Quaternion rotation() const {
        if (_dirty) return DirtyRotation();
        return _worldRotation;
    }
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& e);
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;
    void SetForward(const Vector3& f);

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up()) {
        LookAt(target.position(), worldUp);
    }

    // Grows whenever the world placement of this transform changes; systems
    // that mirror transforms (physics, rendering) compare it.
    uint32_t changeStamp() const;
    // The engine-wide counter behind the stamps: it grows whenever any
    // transform's world placement changes, so an unchanged value means
    // nothing moved.
    static uint32_t GlobalChangeStamp();

    // Watched transforms are noted when their placement changes, so a
    // system that mirrors them (physics) visits the ones that moved instead
    // of walking everything it mirrors. A watched transform that changed
    // since the notes were last taken is noted exactly once; a layer change
    // of its object is noted the same way. Watching lasts for the
    // transform's life (a transform that stops mattering costs one note per
    // move).
    void Watch();
    // Hands over the noted transforms (in the order they were noted) and
    // starts a new list. Entries of transforms destroyed since are null.
    static void TakeNoted(std::vector<Transform*>& out);
    // Notes a watched transform although its placement stayed (its object's
    // layer changed).
    void NoteChange();

    // Copies placement and hierarchy from another transform (used when a
    // specialised transform replaces a plain one).
    virtual void TakeOver(Transform& other);
    // This transform as a UI rectangle, or null (cheaper than a cast).
    virtual class RectTransform* AsRectTransform() { return nullptr; }
    const RectTransform* AsRectTransform() const { return const_cast<Transform*>(this)->AsRectTransform(); }

private:
    static inline uint64_t _subtreeStamps = 0;
    uint64_t _subtreeStamp = 0;
    friend class GameObject;
    friend class World;
    void MarkDirty();
    void MarkSubtreeDirty();
    void UpdateCache() const;
    // The world rotation of a transform that moved, without its matrix.
    Quaternion DirtyRotation() const;
    void RemoveChild(Transform* child);

    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _localPosition{0, 0, 0};
    Quaternion _localRotation = Quaternion::identity();
    Vector3 _localScale{1, 1, 1};

    mutable bool _dirty = true;
    mutable Matrix4x4 _localToWorld = Matrix4x4::identity();
    mutable Quaternion _worldRotation = Quaternion::identity();
    uint32_t _stamp = 1;
    bool _watched = false;
    size_t _notedAt = static_cast<size_t>(-1);  // place in the noted list, if noted
};

}  // namespace Pellmoor::Platform
