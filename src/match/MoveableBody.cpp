#include "match/MoveableBody.h"

#include "match/HumanAnimator.h"
#include "match/InputControls.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/CharacterController.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void MoveableBody::Reflect(TypeBuilder<MoveableBody>& t) {
    t.PELLMOOR_FIELD(inputControls)
        .PELLMOOR_FIELD(movementSpeed)
        .PELLMOOR_FIELD(rotationSpeedFactor)
        .PELLMOOR_FIELD(characterController)
        .PELLMOOR_FIELD(humanAnimator)
        .PELLMOOR_FIELD(onMove)
        .PELLMOOR_FIELD(onStop)
        .PELLMOOR_FIELD(alwaysMove)
        .Method("Stop", &MoveableBody::Stop)
        .Method("SetAlwaysMove", &MoveableBody::SetAlwaysMove)
        .Method("SetMaxSpeed", &MoveableBody::SetMaxSpeed);
}

void MoveableBody::SetInputControls(InputControls* value) { inputControls = Ref<InputControls>(value); }

void MoveableBody::Stop() {
    inputControls.reset();
    if (humanAnimator) humanAnimator->SetInput(0.0f, 0.0f);
}

void MoveableBody::FixedUpdate() {
    CharacterController* controller = characterController.get();
    if (!inputControls || !controller || !controller->enabled()) return;

    Vector3 dir(inputControls->inputX, 0.0f, inputControls->inputY);
    Transform* body = transform();
    if (alwaysMove) {
        if (dir.magnitude() <= kInputThreshold) dir = body->forward();
        dir = dir.normalized();
    }
    if (dir.magnitude() < kInputThreshold) {
        OnStop();
        if (humanAnimator) humanAnimator->SetInput(0.0f, 0.0f);
        return;
    }

    float speed = movementSpeed + _speedBonus;
    if (speed <= 0.0f) speed = kMinSpeed;
    _turnSmoothTime = rotationSpeedFactor / speed;

    const float step = Time::fixedDeltaTime();
    const float targetHeading = Mathf::Atan2(dir.x, dir.z) * 57.29578f;
    // The current heading read off the forward direction: the Euler yaw of
    // an upright body, without a full Euler decomposition.
    const Vector3 forward = body->forward();
    const float current = Mathf::HeadingDegrees(forward.x, forward.z);
    const float heading =
        Mathf::SmoothDampAngle(current, targetHeading, _turnSmoothVelocity, _turnSmoothTime, step);
    body->SetRotation(Quaternion::Euler(0.0f, heading, 0.0f));

    const Vector3 direction = alwaysMove ? body->forward() : dir;
    controller->Move(direction * (speed * step));
    OnMove();

    // The swim animation's speed ratio: the speed reached over the base
    // speed, which is guarded like the move's speed (a base speed of 0 from
    // an empty power curve must not divide by zero).
    if (humanAnimator) {
        const float topSpeed = movementSpeed > 0.0f ? movementSpeed : kMinSpeed;
        humanAnimator->SetInput(controller->velocity().magnitude() / topSpeed, heading);
    }
}

}  // namespace Pellmoor::Splashfin
