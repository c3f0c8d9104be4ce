#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Transform;
}

namespace Pellmoor::Splashfin {

// On the player's agent: binds the camera rig's follower to the agent's
// follow point.
class CameraFollowSetter : public Platform::Behaviour {
    PELLMOOR_OBJECT(CameraFollowSetter, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<CameraFollowSetter>& t);

    Platform::Ref<Platform::Transform> followTarget;  // the agent itself when empty

    // The rig's SmoothFollow follows followTarget; with stickTo it jumps there.
    void SetCamera(Platform::Transform* cameraController, bool stickTo);
};

}  // namespace Pellmoor::Splashfin
