#pragma once
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Transform;
}

namespace Pellmoor::Splashfin {

// Trails a target on a leash: once farther than `offset` from it, the object
// springs towards the point `offset` short of the target; it always turns to
// face the target.
class FollowByDistance : public Platform::Behaviour {
    PELLMOOR_OBJECT(FollowByDistance, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<FollowByDistance>& t);

    float offset = 1.0f;  // the leash length
    Platform::Ref<Platform::Transform> target;
    float smoothTime = 0.3f;

    void Init();
    // A targetOffset of 0 or less keeps the leash length.
    void SetTarget(Platform::Transform* newTarget, float targetOffset);

    void Start() override;
    void FixedUpdate() override;

private:
    Platform::Vector3 _velocity{0, 0, 0};
    float _sqrOffset = 1.0f;
};

}  // namespace Pellmoor::Splashfin
