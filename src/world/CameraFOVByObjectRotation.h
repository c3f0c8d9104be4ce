#pragma once
#include "platform/math/AnimationCurve.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Camera;
class Transform;
}

namespace Pellmoor::Splashfin {

// Sets a camera's field of view from how far an object has turned from its
// rest yaw (0 and 360 the same, 180 the farthest): minFOV + curve(u) x
// (maxFOV - minFOV) with u = folded yaw / 180. The defaults narrow the view
// as the curve rises.
class CameraFOVByObjectRotation : public Platform::Behaviour {
    PELLMOOR_OBJECT(CameraFOVByObjectRotation, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<CameraFOVByObjectRotation>& t);

    Platform::Ref<Platform::Camera> cam;
    Platform::Ref<Platform::Transform> target;
    float minFOV = 60.0f;
    float maxFOV = 55.0f;
    Platform::AnimationCurve curve;

    void Update() override;
};

}  // namespace Pellmoor::Splashfin
