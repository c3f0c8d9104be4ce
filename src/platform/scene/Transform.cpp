/*
 * Keeps the links, the local placement and a lazily built world placement of each transform.
 * Setters store local values and call MarkDirty, which stamps the transform and the clean part of
 * its subtree; readers bring the cache up to date through UpdateCache, parents first. The stamp
 * counter and the list of noted transforms are shared by all transforms, so a system can compare
 * stamps or collect the watched movers with TakeNoted. SetParent also carries scene, root list and
 * active state along.
 */
#include "platform/scene/Transform.h"

#include <algorithm>

#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace Pellmoor::Platform {

namespace {
uint32_t g_stamp = 1;
constexpr size_t kNotNoted = static_cast<size_t>(-1);
std::vector<Transform*> g_noted;

// Gives 0 for a parent axis scaled to 0, so SetParent stores a finite local scale instead of
// infinity or NaN.
float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

}  // namespace

// The entry is nulled rather than erased because the other noted transforms hold their index in
// the list. A transform that is not noted has the largest size_t here and fails the bounds test.
Transform::~Transform() {
    if (_notedAt < g_noted.size() && g_noted[_notedAt] == this) g_noted[_notedAt] = nullptr;
}

// Watching -------------------------------------------------------------------

// A watched transform that is dirty is always noted: it is noted when it
// turns dirty (MarkSubtreeDirty) or starts being watched while dirty, and
// TakeNoted cleans what it hands over. So the descent of MarkSubtreeDirty,
// which stops at dirty transforms, never misses a watched one.
void Transform::Watch() {
    _watched = true;
    if (_dirty) NoteChange();
}

void Transform::NoteChange() {
    if (!_watched || _notedAt != kNotNoted) return;
    _notedAt = g_noted.size();
    g_noted.push_back(this);
}

void Transform::TakeNoted(std::vector<Transform*>& out) {
    out.clear();
    out.swap(g_noted);
    for (Transform* t : out)
        if (t) {
            // Forgetting the index lets the next change note it again. Cleaning it matters as
            // much, since the next descent from a parent would stop at a transform left dirty.
            t->_notedAt = kNotNoted;
            t->UpdateCache();
        }
}

// Hierarchy ------------------------------------------------------------------

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("Transform child out of bounds: " + std::to_string(index) + " of " + std::to_string(childCount()));
        return nullptr;
    }
    return _children[static_cast<size_t>(index)];
}

// Takes the first live match at each level and does not go back to try a namesake: with two
// children "A", only the first is searched for "A/B". An empty path gives null, while "A/" gives
// A, because the loop ends on the empty rest.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->_children)
            if (!c->gameObject()->IsDestroyRequested() && c->gameObject()->name() == part) {
                next = c;
                break;
            }
        current = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return const_cast<Transform*>(current == this ? nullptr : current);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

// A transform counts as a child of itself, which is how SetParent also refuses a transform as its
// own parent.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (_parent) {
        auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
        return static_cast<int>(it - _parent->_children.begin());
    }
    Scene* scene = gameObject()->scene();
    return scene ? scene->RootIndex(gameObject()) : 0;
}

void Transform::SetSiblingIndex(int index) {
    std::vector<Transform*>* list = _parent ? &_parent->_children : nullptr;
    if (list) {
        auto it = std::find(list->begin(), list->end(), this);
        if (it == list->end()) return;
        list->erase(it);
        // Clamped against the list without this entry, so the index means the final place: in A,
        // B, C moving A to 2 gives B, C, A.
        index = std::clamp(index, 0, static_cast<int>(list->size()));
        list->insert(list->begin() + index, this);
        return;
    }
    if (Scene* scene = gameObject()->scene()) {
        scene->RemoveRoot(gameObject());
        index = std::clamp(index, 0, static_cast<int>(scene->roots().size()));
        scene->AddRoot(gameObject(), index);
    }
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::RemoveChild(Transform* child) {
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it != _children.end()) _children.erase(it);
    child->_parent = nullptr;
}

void Transform::DetachChildren() {
    // SetParent removes each child from _children, so the loop walks a copy.
    std::vector<Transform*> copy = _children;
    for (Transform* c : copy) c->SetParent(nullptr, true);
}


void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    GameObject* go = gameObject();
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("SetParent: '" + go->name() + "' cannot become a child of its own descendant");
        return;
    }
    Scene* oldScene = go->_scene;
    // Under a parent the object takes that parent's scene; a scene object made a root goes to the
    // active scene, even from another one, and an object without a scene stays without.
    Scene* newScene = newParent ? newParent->gameObject()->_scene : (oldScene ? World::Get().activeScene() : nullptr);
    if (oldScene && newParent && !newScene) {
        Log::Error("SetParent: scene object '" + go->name() + "' cannot be placed under a template");
        return;
    }
    // Read before the links change, because all three are worked out through the old parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();

    if (_parent)
        _parent->RemoveChild(this);
    else if (oldScene)
        oldScene->RemoveRoot(go);
    _parent = newParent;
    if (newParent)
        newParent->_children.push_back(this);
    if (newParent) newParent->NoteSubtreeChange();

    if (newScene != oldScene) {
        std::vector<GameObject*> stack{go};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            g->_scene = newScene;
            for (Transform* c : g->transform()->_children) stack.push_back(c->gameObject());
        }
    }
    if (!newParent && newScene) newScene->AddRoot(go);

    if (worldPositionStays) {
        if (newParent) {
            _localPosition = newParent->InverseTransformPoint(worldPos);
            _localRotation = Quaternion::Inverse(newParent->rotation()) * worldRot;
            // Solves for the local scale axis by axis: a world scale of 2 under a parent scale of
            // 4 stores 0.5.
            Vector3 ps = newParent->lossyScale();
            _localScale = {SafeDivide(worldScale.x, ps.x), SafeDivide(worldScale.y, ps.y),
                           SafeDivide(worldScale.z, ps.z)};
        } else {
            _localPosition = worldPos;
            _localRotation = worldRot;
            _localScale = worldScale;
        }
    }
    MarkDirty();

    // An object that had no scene has its behaviours woken now; one already in a scene only has
    // its active state matched to the new parent.
    if (!oldScene && newScene) {
        World::Get().Awaken(go);
    } else if (newScene) {
        bool parentActive = newParent ? newParent->gameObject()->_activeInHierarchy : true;
        go->UpdateActiveInHierarchy(parentActive);
    }
}

// Placement ------------------------------------------------------------------

void Transform::MarkDirty() {
    ++g_stamp;
    MarkSubtreeDirty();
}

// A dirty transform's descendants are all dirty too: they became dirty with
// it, and cleaning one (UpdateCache) cleans its ancestors first. So a dirty
// descendant ends the descent: its stamp already differs from any value read
// since its last clean read, which is what an observer compares.
// Hierarchies are shallow: recursion needs no allocation, unlike a stack of
// pending transforms (this runs for every move of every object).
void Transform::MarkSubtreeDirty() {
    _dirty = true;
    _stamp = g_stamp;
    if (_watched) NoteChange();
    for (size_t i = 0; i < _children.size(); ++i)
        if (!_children[i]->_dirty) _children[i]->MarkSubtreeDirty();
}

void Transform::UpdateCache() const {
    if (!_dirty) return;
    Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    if (_parent) {
        // The parent is cleaned first because its matrix and rotation go into this one; it also
        // keeps the rule that a clean transform has only clean ancestors.
        _parent->UpdateCache();
        _localToWorld = _parent->_localToWorld * local;
        _worldRotation = _parent->_worldRotation * _localRotation;
    } else {
        _localToWorld = local;
        _worldRotation = _localRotation;
    }
    _dirty = false;
}

// A mover reads its heading, turns and moves every step: the rotation alone
// is one product away when the parent is up to date (the very one the cache
// would store), so the matrix is built once, at the next read that needs it.
// Leaving the transform dirty is harmless: cleaning is only ever lazy.
Quaternion Transform::DirtyRotation() const {
    if (!_parent) return _localRotation;
    if (!_parent->_dirty) return _parent->_worldRotation * _localRotation;
    UpdateCache();
    return _worldRotation;
}

uint32_t Transform::GlobalChangeStamp() { return g_stamp; }

uint32_t Transform::changeStamp() const {
    // The read must clean the transform: left dirty, it would be skipped when a parent moves next,
    // and its stamp would stay the same.
    UpdateCache();
    return _stamp;
}

void Transform::SetLocalPosition(const Vector3& p) {
    _localPosition = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    _localRotation = Quaternion::Normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
    _localScale = s;
    MarkDirty();
}
Vector3 Transform::localEulerAngles() const { return _localRotation.eulerAngles(); }
void Transform::SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }
void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    _localPosition = p;
    _localRotation = Quaternion::Normalize(q);
    MarkDirty();
}

void Transform::SetPosition(const Vector3& p) {
    _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
    MarkDirty();
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent times local, so the parent's inverse goes on the left to leave the
    // local part.
    _localRotation = Quaternion::Normalize(_parent ? Quaternion::Inverse(_parent->rotation()) * q : q);
    MarkDirty();
}

Vector3 Transform::eulerAngles() const { return rotation().eulerAngles(); }
void Transform::SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }

// Multiplies the scales axis by axis up the chain without regard to rotation, so (2, 1, 1) under
// (3, 1, 1) gives (6, 1, 1); a turned child under an uneven scale makes the result an
// approximation.
Vector3 Transform::lossyScale() const {
    Vector3 s = _localScale;
    for (const Transform* t = _parent; t; t = t->_parent) s = Vector3::Scale(s, t->_localScale);
    return s;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
    _localRotation = Quaternion::Normalize(_parent ? Quaternion::Inverse(_parent->rotation()) * q : q);
    MarkDirty();
}

Vector3 Transform::forward() const { return rotation() * Vector3::forward(); }
Vector3 Transform::right() const { return rotation() * Vector3::right(); }
Vector3 Transform::up() const { return rotation() * Vector3::up(); }
void Transform::SetForward(const Vector3& f) { SetRotation(Quaternion::LookRotation(f)); }

const Matrix4x4& Transform::localToWorldMatrix() const {
    UpdateCache();
    return _localToWorld;
}
Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

Vector3 Transform::TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return worldToLocalMatrix().MultiplyPoint3x4(p);
}
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return Quaternion::Inverse(rotation()) * d;
}
Vector3 Transform::TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return worldToLocalMatrix().MultiplyVector(v);
}

// In Self space the delta is turned by this transform's rotation but not scaled: a local step of 1
// moves 1 world unit even under a scaled parent.
void Transform::Translate(const Vector3& delta, Space relativeTo) {
    if (relativeTo == Space::World)
        SetPosition(position() + delta);
    else
        SetPosition(position() + TransformDirection(delta));
}

// Multiplying on the right turns about the transform's own axes, on the left about the world's.
void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    Quaternion r = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self)
        SetLocalRotation(_localRotation * r);
    else
        SetRotation(r * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    Quaternion r = Quaternion::AngleAxis(angle, axis);
    if (relativeTo == Space::Self)
        SetLocalRotation(_localRotation * r);
    else
        SetRotation(r * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 dir = worldPosition - position();
    // Closer than about one millionth of a unit there is no usable direction, so the rotation is
    // kept.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

// Overwrites this transform's own links without unlinking them, so it has to be called on one that
// has no parent or children yet.
void Transform::TakeOver(Transform& other) {
    _localPosition = other._localPosition;
    _localRotation = other._localRotation;
    _localScale = other._localScale;
    _parent = other._parent;
    _children = std::move(other._children);
    other._children.clear();
    for (Transform* c : _children) c->_parent = this;
    // Swapping the pointer in place keeps the sibling index; a root needs nothing here, as the
    // scene lists the object and not its transform.
    if (_parent)
        std::replace(_parent->_children.begin(), _parent->_children.end(), &other, this);
    other._parent = nullptr;
    if (other._watched) Watch();
    NoteSubtreeChange();
    // Comes last so that the adopted children, now linked here, are marked and stamped too.
    MarkDirty();
}

}  // namespace Pellmoor::Platform
