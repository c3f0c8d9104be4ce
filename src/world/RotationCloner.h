#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Transform;
}

namespace Pellmoor::Splashfin {

// Copies chosen axes of another transform's local Euler angles into its own
// world rotation; the other axes keep its own values.
class RotationCloner : public Platform::Behaviour {
    PELLMOOR_OBJECT(RotationCloner, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<RotationCloner>& t);

    Platform::Ref<Platform::Transform> rotator;
    bool cloneX = false;
    bool cloneY = false;
    bool cloneZ = false;

    void CloneRotation();
};

}  // namespace Pellmoor::Splashfin
