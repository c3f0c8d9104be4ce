#pragma once
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace Pellmoor::Platform {

class Component;
class GameObject;
class Transform;

// Copies object trees (templates and live objects). Every component's editor
// fields are copied through its field list; references that point inside the
// copied tree are moved over to the copy, references to anything else are
// kept; runtime state (fields with a leading underscore) starts fresh. The
// copy keeps the original's name.
class Cloner {
public:
    // A copy that belongs to no scene yet (no lifecycle calls).
    static GameObject* CloneDetached(const GameObject* original);

    // A copy placed in the active scene (or under `parent`) and woken.
    static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                                   bool instantiateInWorldSpace = false);
    static GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent = nullptr);
    // The component of the copy that corresponds to `original`.
    static Component* Instantiate(const Component* original, Transform* parent = nullptr);
    static Component* Instantiate(const Component* original, const Vector3& position, const Quaternion& rotation,
                                  Transform* parent = nullptr);

    // Copies the editor fields of one component onto another of the same type.
    static void CopyFields(const Component* from, Component* to);
};

// Typed conveniences: Instantiate(template) and Instantiate(component).
inline GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr) {
    return Cloner::Instantiate(original, parent);
}
inline GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                               Transform* parent = nullptr) {
    return Cloner::Instantiate(original, position, rotation, parent);
}
template <class T>
T* Instantiate(const T* original, Transform* parent = nullptr) {
    return static_cast<T*>(Cloner::Instantiate(static_cast<const Component*>(original), parent));
}
template <class T>
T* Instantiate(const T* original, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) {
    return static_cast<T*>(Cloner::Instantiate(static_cast<const Component*>(original), position, rotation, parent));
}

}  // namespace Pellmoor::Platform
