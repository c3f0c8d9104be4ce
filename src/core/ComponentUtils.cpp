/*
 * Static helpers for copying components, clearing children, setting layers and placing transforms.
 * They keep no state, and a null object is logged through ReportMissing and the call then returns
 * without changes. Destroying children comes in a deferred and an immediate form, which need
 * different ways of walking the list.
 */
#include "core/ComponentUtils.h"

#include <string>
#include <vector>

#include "platform/assets/Cloner.h"
#include "platform/core/Log.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void ComponentUtils::ReportMissing(const char* operation) {
    Log::Error(std::string("ComponentUtils.") + operation + ": the object is empty");
}

Component* ComponentUtils::CopyComponentUntyped(const Component* source, GameObject* destination) {
    if (!source || !destination) {
        ReportMissing("CopyComponent");
        return nullptr;
    }
    if (dynamic_cast<const Transform*>(source)) {
        Log::Error("ComponentUtils.CopyComponent: a transform cannot be copied onto '" + destination->name() + "'");
        return nullptr;
    }
    // The type comes from the source at run time, so a source passed as a base pointer still
    // yields its full type.
    Component* copy = destination->AddComponent(source->GetTypeInfo());
    if (!copy) return nullptr;
    Cloner::CopyFields(source, copy);
    // The field copy wrote the enabled flag directly; bring the lifecycle in
    // line with it (the copy was enabled as it woke, with the default flag).
    if (auto* b = dynamic_cast<Behaviour*>(copy)) {
        bool want = b->enabled();
        bool shouldRun = want && destination->activeInHierarchy();
        if (b->isActiveAndEnabled() != shouldRun) {
            // The flag already holds the wanted value, so it is flipped first to make the second
            // call a real change. For example, the copy of a disabled source is running after its
            // wake and has to be switched off.
            b->SetEnabled(!want);
            b->SetEnabled(want);
        }
    }
    return copy;
}

void ComponentUtils::DestroyChildren(Transform* parent) {
    if (!parent) {
        ReportMissing("DestroyChildren");
        return;
    }
    // Destruction waits for the end of the frame, so the indexes stay valid during the loop.
    for (int i = parent->childCount() - 1; i >= 0; --i) Object::Destroy(parent->GetChild(i)->gameObject());
}

void ComponentUtils::DestroyChildrenImmediate(Transform* parent) {
    if (!parent) {
        ReportMissing("DestroyChildrenImmediate");
        return;
    }
    // Destroying a child changes the list: work from a copy, last first.
    std::vector<Ref<GameObject>> children;
    // Refs are kept because destroying one child may take another with it; its Ref then reads null
    // and is skipped.
    for (Transform* child : parent->children()) children.emplace_back(child->gameObject());
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (GameObject* go = it->get()) Object::DestroyImmediate(go);
}

void ComponentUtils::SetLayerRecursively(Transform* parent, int layer) {
    if (!parent) {
        ReportMissing("SetLayerRecursively");
        return;
    }
    parent->gameObject()->SetLayer(layer);
    for (Transform* child : parent->children()) SetLayerRecursively(child, layer);
}

void ComponentUtils::ResetLocalTransform(Transform* target) {
    if (!target) {
        ReportMissing("ResetLocalTransform");
        return;
    }
    // Local values are relative to the parent, so the target lands exactly on its parent's origin.
    target->SetLocalPositionAndRotation(Vector3::zero(), Quaternion::identity());
    target->SetLocalScale(Vector3::one());
}

void ComponentUtils::AttachTargetToParent(Transform* target, Transform* newParent, bool localReset) {
    if (!target) {
        ReportMissing("AttachTargetToParent");
        return;
    }
    // Parenting comes before the reset, which would otherwise be undone by keeping the world
    // placement.
    target->SetParent(newParent, true);
    if (localReset) ResetLocalTransform(target);
}

}  // namespace Pellmoor::Splashfin
