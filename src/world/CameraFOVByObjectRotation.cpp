#include "world/CameraFOVByObjectRotation.h"

#include "platform/assets/FieldTypes.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(CameraFOVByObjectRotation)

void CameraFOVByObjectRotation::Reflect(TypeBuilder<CameraFOVByObjectRotation>& t) {
    t.Field("cam", &CameraFOVByObjectRotation::cam)
        .Field("target", &CameraFOVByObjectRotation::target)
        .Field("minFOV", &CameraFOVByObjectRotation::minFOV)
        .Field("maxFOV", &CameraFOVByObjectRotation::maxFOV)
        .Field("curve", &CameraFOVByObjectRotation::curve);
}

void CameraFOVByObjectRotation::Update() {
    if (!cam || !target) return;
    const float a = target->localEulerAngles().y;  // 0..360
    const float folded = a > 180.0f ? 360.0f - a : a;
    const float u = 1.0f - (180.0f - folded) / 180.0f;
    cam->fieldOfView = minFOV + curve.Evaluate(u) * (maxFOV - minFOV);
}

}  // namespace Pellmoor::Splashfin
