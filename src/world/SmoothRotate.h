#pragma once
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

namespace Pellmoor::Splashfin {

// On the camera rig: turns the rig's local rotation to new Euler angles,
// `smoothFactor` of the way per second (default: a third of a second), one
// spherical blend from where it stood.
class SmoothRotate : public Platform::Behaviour {
    PELLMOOR_OBJECT(SmoothRotate, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<SmoothRotate>& t);

    Platform::Vector3 targetEulers{0, 0, 0};
    float smoothFactor = 3.0f;

    // Starts a turn from the current local rotation.
    void SetTargetEulers(const Platform::Vector3& eulers);
    const Platform::Vector3& GetTargetEulers() const { return targetEulers; }
    float GetSmoothFactor() const { return smoothFactor; }
    void SetSmoothFactor(float value) { smoothFactor = value; }
    bool IsTurning() const { return _lambda < 1.0f; }

    void FixedUpdate() override;

private:
    Platform::Quaternion _startR = Platform::Quaternion::identity();
    Platform::Quaternion _targetR = Platform::Quaternion::identity();
    float _lambda = 1.0f;  // 1: finished
};

}  // namespace Pellmoor::Splashfin
