/*
 * Raises a bone in world space by the amount given on each call.
 */
#include "world/BoneScaler.h"

#include "platform/core/FieldTypes.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void BoneScaler::Reflect(TypeBuilder<BoneScaler>& t) {
    t.PELLMOOR_FIELD(targetBone)
        .PELLMOOR_FIELD(debug)
        .PELLMOOR_FIELD(currentY)
        .Method("SetHeight", &BoneScaler::SetHeight);
}

void BoneScaler::SetHeight(float y) {
    // Holds the last offset, not the sum: two calls with 0.5 lift the bone by 1 but leave 0.5
    // here.
    currentY = y;
    if (targetBone) targetBone->SetPosition(targetBone->position() + Vector3(0, y, 0));
}

}  // namespace Pellmoor::Splashfin
