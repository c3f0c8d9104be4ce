#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Transform;
}

namespace Pellmoor::Splashfin {

// A billboard: every frame the object turns to look at the main camera (its
// rotation is kept while it sits exactly at the camera).
class LookAtCamera : public Platform::Behaviour {
    PELLMOOR_OBJECT(LookAtCamera, Platform::Behaviour)
public:
    void Start() override;
    void Update() override;

private:
    Platform::Ref<Platform::Transform> _camera;
};

}  // namespace Pellmoor::Splashfin
