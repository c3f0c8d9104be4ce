/*
 * Runs a turn as a weight, _lambda, that climbs from 0 to 1 between two fixed rotations.
 * SetTargetEulers sets both ends and restarts the weight, so a new target in mid-turn blends from
 * the pose reached so far.
 */
#include "world/SmoothRotate.h"

#include <algorithm>

#include "platform/core/FieldTypes.h"
#include "platform/core/Time.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void SmoothRotate::Reflect(TypeBuilder<SmoothRotate>& t) {
    t.PELLMOOR_FIELD(targetEulers).PELLMOOR_FIELD(smoothFactor);
}

void SmoothRotate::SetTargetEulers(const Vector3& eulers) {
    targetEulers = eulers;
    _startR = transform()->localRotation();
    _targetR = Quaternion::Euler(eulers);
    _lambda = 0.0f;
}

void SmoothRotate::FixedUpdate() {
    // A finished turn writes nothing, which leaves the rotation free for other code.
    if (_lambda >= 1.0f) return;
    // A factor of 0 or less would never finish: such a turn ends at once.
    _lambda = smoothFactor > 0.0f ? std::min(1.0f, _lambda + Time::fixedDeltaTime() * smoothFactor) : 1.0f;
    transform()->SetLocalRotation(_lambda >= 1.0f ? _targetR : Quaternion::Slerp(_startR, _targetR, _lambda));
}

}  // namespace Pellmoor::Splashfin
