#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Camera;
}

namespace Pellmoor::Splashfin {

class DeathMatchAgentPower;

// Widens the main camera's field of view with an agent's power: the target
// runs from minFieldOfView at power 0 to maxFieldOfView at maxPower (and on
// beyond it, unclamped); the view eases there every physics step. Without a
// power source the view eases back to minFieldOfView.
class CameraFOVDMPower : public Platform::Behaviour {
    PELLMOOR_OBJECT(CameraFOVDMPower, Platform::Behaviour)
public:
    static constexpr int kDefaultMaxPower = 100;

    static void Reflect(Platform::TypeBuilder<CameraFOVDMPower>& t);

    float minFieldOfView = 50.0f;
    float maxFieldOfView = 90.0f;
    float valueSpeed = 0.3f;
    int maxPower = kDefaultMaxPower;  // must be above 0

    void SetUnitPower(DeathMatchAgentPower* power);
    float GetFieldOfViewTarget() const { return _fieldOfViewTarget; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void ValidateSettings();

    Platform::Ref<Platform::Camera> _mainCamera;
    float _fieldOfViewTarget = 0.0f;
    Platform::Ref<DeathMatchAgentPower> _agentPower;
};

}  // namespace Pellmoor::Splashfin
