/*
 * Lends a transform to a bone: Attach remembers the target and its parent, and Detach hands it
 * back and clears both, so a second Detach does nothing.
 */
#include "world/TorusBone.h"

#include "platform/core/FieldTypes.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void TorusBone::Reflect(TypeBuilder<TorusBone>& t) { t.PELLMOOR_FIELD(bone); }

void TorusBone::AttachTargetToParent(Transform* target, Transform* newParent) {
    if (!target) return;
    // Read before SetParent, which may rewrite the local values; they are put back afterwards.
    const Vector3 p = target->localPosition();
    const Vector3 s = target->localScale();
    const Quaternion r = target->localRotation();
    target->SetParent(newParent, true);
    target->SetLocalPosition(p);
    target->SetLocalScale(s);
    target->SetLocalRotation(r);
}

void TorusBone::Attach(Transform* target) {
    if (!target || !bone) return;
    _target = Ref<Transform>(target);
    // Must be read before the move below, after which parent() is the bone.
    _oldParent = Ref<Transform>(target->parent());
    AttachTargetToParent(target, bone.get());
}

void TorusBone::Detach() {
    if (!_target) return;
    AttachTargetToParent(_target.get(), _oldParent.get());
    _target = Ref<Transform>();
    _oldParent = Ref<Transform>();
}

}  // namespace Pellmoor::Splashfin
