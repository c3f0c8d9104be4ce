#pragma once
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Transform;
}

namespace Pellmoor::Splashfin {

// Springs its object onto a target's world position every physics step.
class SmoothDamp : public Platform::Behaviour {
    PELLMOOR_OBJECT(SmoothDamp, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<SmoothDamp>& t);

    Platform::Ref<Platform::Transform> target;  // required
    float smoothTime = 0.3f;

    void FixedUpdate() override;

private:
    Platform::Vector3 _velocity{0, 0, 0};
};

}  // namespace Pellmoor::Splashfin
