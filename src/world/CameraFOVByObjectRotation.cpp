/*
 * Reads the target's local yaw each frame, turns it into a 0 to 1 distance from rest, and sets the
 * camera's view through the curve.
 */
#include "world/CameraFOVByObjectRotation.h"

#include "platform/core/FieldTypes.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void CameraFOVByObjectRotation::Reflect(TypeBuilder<CameraFOVByObjectRotation>& t) {
    t.PELLMOOR_FIELD(cam)
        .PELLMOOR_FIELD(target)
        .PELLMOOR_FIELD(minFOV)
        .PELLMOOR_FIELD(maxFOV)
        .PELLMOOR_FIELD(curve);
}

void CameraFOVByObjectRotation::Update() {
    if (!cam || !target) return;
    const float a = target->localEulerAngles().y;  // 0..360
    // Folding makes both directions count alike: yaw 350 becomes 10, and yaw 270 becomes 90, which
    // gives u = 0.5.
    const float folded = a > 180.0f ? 360.0f - a : a;
    const float u = 1.0f - (180.0f - folded) / 180.0f;
    cam->fieldOfView = minFOV + curve.Evaluate(u) * (maxFOV - minFOV);
}

}  // namespace Pellmoor::Splashfin
