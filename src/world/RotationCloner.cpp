#include "world/RotationCloner.h"

#include "platform/assets/FieldTypes.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(RotationCloner)

void RotationCloner::Reflect(TypeBuilder<RotationCloner>& t) {
    t.Field("rotator", &RotationCloner::rotator)
        .Field("cloneX", &RotationCloner::cloneX)
        .Field("cloneY", &RotationCloner::cloneY)
        .Field("cloneZ", &RotationCloner::cloneZ)
        .Method("CloneRotation", &RotationCloner::CloneRotation);
}

void RotationCloner::CloneRotation() {
    if (!rotator) return;
    const Vector3 other = rotator->localEulerAngles();
    const Vector3 own = transform()->localEulerAngles();
    transform()->SetEulerAngles({cloneX ? other.x : own.x, cloneY ? other.y : own.y, cloneZ ? other.z : own.z});
}

}  // namespace Pellmoor::Splashfin
