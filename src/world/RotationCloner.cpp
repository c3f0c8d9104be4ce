/*
 * Takes each Euler angle from the rotator or from this object, as that axis's flag says; each call
 * reads both anew.
 */
#include "world/RotationCloner.h"

#include "platform/core/FieldTypes.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void RotationCloner::Reflect(TypeBuilder<RotationCloner>& t) {
    t.PELLMOOR_FIELD(rotator)
        .PELLMOOR_FIELD(cloneX)
        .PELLMOOR_FIELD(cloneY)
        .PELLMOOR_FIELD(cloneZ)
        .Method("CloneRotation", &RotationCloner::CloneRotation);
}

void RotationCloner::CloneRotation() {
    if (!rotator) return;
    const Vector3 other = rotator->localEulerAngles();
    const Vector3 own = transform()->localEulerAngles();
    // With only cloneY set, own angles (10, 20, 30) and the rotator's (1, 2, 3) combine to (10, 2,
    // 30).
    transform()->SetEulerAngles({cloneX ? other.x : own.x, cloneY ? other.y : own.y, cloneZ ? other.z : own.z});
}

}  // namespace Pellmoor::Splashfin
