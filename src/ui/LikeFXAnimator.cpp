/*
 * Each time it is enabled, the object returns to the identity rotation, so turn left from an
 * earlier appearance does not carry over, and SimpleRotationAnimation receives a new signed speed
 * for the Z axis.
 */
#include "ui/LikeFXAnimator.h"

#include "platform/core/FieldTypes.h"
#include "platform/core/Random.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Transform.h"
#include "world/SimpleRotationAnimation.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void LikeFXAnimator::Reflect(TypeBuilder<LikeFXAnimator>& t) {
    t.PELLMOOR_FIELD(rotationMinMax)
        .PELLMOOR_FIELD(rotationAnimation);
}

void LikeFXAnimator::OnEnable() {
    transform()->SetLocalRotation(Quaternion::identity());
    float speed = Random::Range(rotationMinMax.x, rotationMinMax.y);
    // With limits 90 and 180, a draw of 120 may become -120.
    if (Random::value() < 0.5f) speed = -speed;
    if (rotationAnimation) rotationAnimation->SetRotateSpeed(Vector3(0.0f, 0.0f, speed));
}

}  // namespace Pellmoor::Splashfin
