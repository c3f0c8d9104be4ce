/*
 * Advances a phase every frame and sets the local rotation from the curve's value there, replacing
 * the rotation the object had.
 */
#include "world/CurvedRotationAnimation.h"

#include "platform/core/FieldTypes.h"
#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void CurvedRotationAnimation::Reflect(TypeBuilder<CurvedRotationAnimation>& t) {
    t.PELLMOOR_FIELD(startRotate)
        .PELLMOOR_FIELD(endRotate)
        .PELLMOOR_FIELD(rotateTime)
        .PELLMOOR_FIELD(progressCurve);
}

void CurvedRotationAnimation::Update() {
    _currentTime += Time::deltaTime();
    // Subtracting keeps the overshoot, so 1.02 becomes 0.02 and the cycle does not drift.
    if (_currentTime > 1.0f) _currentTime -= 1.0f;
    const float lambda = progressCurve.Evaluate(_currentTime);
    // The angles are blended axis by axis, so 0 to 360 makes a full turn.
    transform()->SetLocalRotation(Quaternion::Euler(startRotate * (1.0f - lambda) + endRotate * lambda));
}

}  // namespace Pellmoor::Splashfin
