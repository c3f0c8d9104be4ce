#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Camera;
}

namespace Pellmoor::Splashfin {

class InputControls;

// Widens the main camera's field of view while the player steers: the target
// runs from minFieldOfView (stick at rest) to maxFieldOfView (stick fully
// out); the view eases there every physics step.
class CameraFieldOfViewUpdate : public Platform::Behaviour {
    PELLMOOR_OBJECT(CameraFieldOfViewUpdate, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<CameraFieldOfViewUpdate>& t);

    float minFieldOfView = 40.0f;
    float maxFieldOfView = 60.0f;
    float valueSpeed = 0.3f;
    Platform::Ref<InputControls> inputControls;

    float GetFieldOfViewTarget() const { return _fieldOfViewTarget; }

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    Platform::Ref<Platform::Camera> _mainCamera;
    float _fieldOfViewTarget = 0.0f;
};

}  // namespace Pellmoor::Splashfin
