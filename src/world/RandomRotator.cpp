/*
 * Adds a random turn to the current local Euler angles, then invokes OnRotate. Repeated calls add
 * up, so the object can drift further than randomAngles from its first pose.
 */
#include "world/RandomRotator.h"

#include "platform/core/FieldTypes.h"
#include "platform/core/Random.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void RandomRotator::Reflect(TypeBuilder<RandomRotator>& t) {
    t.PELLMOOR_FIELD(randomAngles)
        .PELLMOOR_FIELD(OnRotate)
        .PELLMOOR_FIELD(rotateOnStart)
        .Method("Rotate", &RandomRotator::Rotate);
}

void RandomRotator::Rotate() {
    // An axis whose limit is 0 keeps its angle.
    const float x = Random::Range(-randomAngles.x, randomAngles.x);
    const float y = Random::Range(-randomAngles.y, randomAngles.y);
    const float z = Random::Range(-randomAngles.z, randomAngles.z);
    transform()->SetLocalEulerAngles(transform()->localEulerAngles() + Vector3(x, y, z));
    OnRotate.Invoke();
}

}  // namespace Pellmoor::Splashfin
