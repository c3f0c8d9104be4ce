/*
 * Cancels the target's local rotation with its inverse on this object's own transform, taken once
 * in Awake.
 */
#include "world/UnitShadowRotationFixer.h"

#include "platform/core/FieldTypes.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void UnitShadowRotationFixer::Reflect(TypeBuilder<UnitShadowRotationFixer>& t) {
    t.PELLMOOR_FIELD(target);
}

void UnitShadowRotationFixer::Awake() { _cachedT = Ref<Transform>(transform()); }

void UnitShadowRotationFixer::Update() {
    if (!target || !_cachedT) return;
    // A target turned by 90 degrees gives -90 here; the two cancel fully when this transform is
    // the target's direct child.
    _cachedT->SetLocalRotation(Quaternion::Inverse(target->localRotation()));
}

}  // namespace Pellmoor::Splashfin
