#pragma once
#include "platform/math/AnimationCurve.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

namespace Pellmoor::Splashfin {

// A swing along an authored curve: over a one-second cycle the local rotation
// blends from startRotate to endRotate by progressCurve(phase).
class CurvedRotationAnimation : public Platform::Behaviour {
    PELLMOOR_OBJECT(CurvedRotationAnimation, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<CurvedRotationAnimation>& t);

    Platform::Vector3 startRotate{0, 0, 0};
    Platform::Vector3 endRotate{0, 0, 0};
    float rotateTime = 1.0f;  // authored, not read: the cycle is one second
    Platform::AnimationCurve progressCurve;

    void Update() override;

private:
    float _currentTime = 0.0f;
};

}  // namespace Pellmoor::Splashfin
