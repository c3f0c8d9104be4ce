/*
 * Spins a transform from a running set of Euler angles kept in _angles, because angles read back
 * from a rotation need not be the numbers that were written. Each step checks whether something
 * else has turned the transform, reloads the angles if so, adds the step and records what it wrote
 * for the next check.
 */
#include "world/SimpleRotationAnimation.h"

#include <cmath>

#include "platform/core/FieldTypes.h"
#include "platform/core/Presentation.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void SimpleRotationAnimation::Reflect(TypeBuilder<SimpleRotationAnimation>& t) {
    t.PELLMOOR_FIELD(rotateSpeed)
        .PELLMOOR_FIELD(localRotation);
}

void SimpleRotationAnimation::FixedUpdate() {
    // The search runs once, on the first step, so a collider added later does not change the
    // answer.
    if (_cosmetic < 0) {
        _cosmetic = GetComponentInChildren<Collider>(true) ? 0 : 1;
        // A spin that moves no collider feeds only the picture.
        SetPresentationHooks(_cosmetic ? HookFixedUpdate : 0);
    }
    if (_cosmetic && !Presentation::Active()) return;
    Transform* own = transform();
    // A physics step is a whole step of game time (slow motion runs fewer).
    const Vector3 step = rotateSpeed * Time::fixedDeltaTime();
    if (localRotation) {
        const Quaternion& q = own->localRotation();
        const Quaternion& w = _writtenRotation;
        if (!_written || q.x != w.x || q.y != w.y || q.z != w.z || q.w != w.w) _angles = own->localEulerAngles();
    } else if (own->changeStamp() != _writtenStamp) {
        _angles = own->eulerAngles();
    }
    _angles = _angles + step;
    // Wraps angles that reach a full turn, so they stay small and keep their float precision: 365
    // becomes 5 and -365 becomes -5.
    for (float* a : {&_angles.x, &_angles.y, &_angles.z})
        if (!(std::fabs(*a) < 360.0f)) *a = std::fmod(*a, 360.0f);
    if (localRotation) {
        own->SetLocalEulerAngles(_angles);
        _writtenRotation = own->localRotation();
        _written = true;
    } else {
        own->SetEulerAngles(_angles);
        _writtenStamp = own->changeStamp();
    }
}

}  // namespace Pellmoor::Splashfin
