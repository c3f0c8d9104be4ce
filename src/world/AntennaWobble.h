#pragma once
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

// A springy antenna: its tip is a free rigid body pulled back to a rest
// point by a spring, so the stalk lags and bounces when the duck turns. The
// torso follows the hips' yaw through five authored poses.
class AntennaWobble : public Platform::Behaviour {
    PELLMOOR_OBJECT(AntennaWobble, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<AntennaWobble>& t);

    Platform::Ref<Platform::Transform> standByTarget;
    Platform::Ref<Platform::Transform> target;
    Platform::Ref<Platform::GameObject> antenna;
    float Drag = 2.5f;
    float SpringForce = 80.0f;
    Platform::Ref<Platform::Rigidbody> targetRigidbody;
    Platform::Vector3 LocalDistance;
    Platform::Vector3 LocalVelocity;  // not read
    Platform::Vector3 lookAtAxis{1, 0, 0};
    Platform::Ref<Platform::Transform> hips;
    Platform::Ref<Platform::Transform> torso;
    Platform::Vector3 torsoUp{0, 1, 0};  // not read
    float torsoAngle = 0.0f;             // not read

    void Enable(bool value) { _enabled = value; }
    void Awake() override;
    void FixedUpdate() override;

    // The torso pose for a hip yaw in degrees (0 … 360): the breakpoints'
    // segment the yaw falls in, blended towards the next pose.
    static Platform::Quaternion TorsoRotationForYaw(float yaw);

private:
    bool _enabled = true;
};

}  // namespace Pellmoor::Splashfin
