#pragma once
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Transform;
}

namespace Pellmoor::Splashfin {

// The camera rig's follower: every physics step the rig moves toward the
// target's position plus `offset` along a critically damped spring.
class SmoothFollow : public Platform::Behaviour {
    PELLMOOR_OBJECT(SmoothFollow, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<SmoothFollow>& t);

    Platform::Vector3 offset{0, 0, 0};
    Platform::Ref<Platform::Transform> target;  // may be empty
    float smoothTime = 0.3f;

    void SetOffset(const Platform::Vector3& value) { offset = value; }
    const Platform::Vector3& GetOffset() const { return offset; }
    void SetTarget(Platform::Transform* value);
    void SetSmoothTime(float value) { smoothTime = value; }
    // Jumps to target + offset at once (nothing without a target).
    void StickToTarget();

    void FixedUpdate() override;

private:
    Platform::Vector3 _velocity{0, 0, 0};
};

}  // namespace Pellmoor::Splashfin
