#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

namespace Pellmoor::Splashfin {

// Operations on scene objects and their children.
class ComponentUtils {
public:
    ComponentUtils() = delete;

    // The object's component of type T, added first if it has none.
    template <class T>
    static T* GetComponentSafe(Platform::GameObject* go) {
        if (!go) {
            ReportMissing("GetComponentSafe");
            return nullptr;
        }
        return go->GetOrAddComponent<T>();
    }

    // Adds a component of the source's run-time type to `destination` and
    // copies the source's editor fields onto it (through the type's field
    // list, the same copy templates use). Runtime fields, the ones whose name
    // starts with '_', are not copied: the copy starts with fresh runtime
    // state. References are copied as they are (not remapped). The copy wakes
    // as it is added, before the fields are copied, and then takes the
    // source's enabled flag. Returns the copy as T, or null when it is not a T
    // (or nothing could be added; transforms cannot be copied this way).
    template <class T>
    static T* CopyComponent(const T* source, Platform::GameObject* destination) {
        return dynamic_cast<T*>(CopyComponentUntyped(source, destination));
    }
    static Platform::Component* CopyComponentUntyped(const Platform::Component* source,
                                                     Platform::GameObject* destination);

    // Destroys every child's object at the end of the frame, last child first.
    static void DestroyChildren(Platform::Transform* parent);
    // The same, at once.
    static void DestroyChildrenImmediate(Platform::Transform* parent);
    // Sets the layer of the object and all its descendants, depth first.
    static void SetLayerRecursively(Platform::Transform* parent, int layer);
    // Local position zero, rotation identity, scale one.
    static void ResetLocalTransform(Platform::Transform* target);
    // Re-parents `target` keeping its world placement, then resets its local
    // placement when `localReset` is set.
    static void AttachTargetToParent(Platform::Transform* target, Platform::Transform* newParent, bool localReset);

private:
    static void ReportMissing(const char* operation);
};

}  // namespace Pellmoor::Splashfin
