#include "world/BoneScaler.h"

#include "platform/assets/FieldTypes.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(BoneScaler)

void BoneScaler::Reflect(TypeBuilder<BoneScaler>& t) {
    t.Field("targetBone", &BoneScaler::targetBone)
        .Field("debug", &BoneScaler::debug)
        .Field("currentY", &BoneScaler::currentY)
        .Method("SetHeight", &BoneScaler::SetHeight);
}

void BoneScaler::SetHeight(float y) {
    currentY = y;
    if (targetBone) targetBone->SetPosition(targetBone->position() + Vector3(0, y, 0));
}

}  // namespace Pellmoor::Splashfin
