#include "world/RandomRotator.h"

#include "platform/assets/FieldTypes.h"
#include "platform/core/Random.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(RandomRotator)

void RandomRotator::Reflect(TypeBuilder<RandomRotator>& t) {
    t.Field("randomAngles", &RandomRotator::randomAngles)
        .Field("OnRotate", &RandomRotator::OnRotate)
        .Field("rotateOnStart", &RandomRotator::rotateOnStart)
        .Method("Rotate", &RandomRotator::Rotate);
}

void RandomRotator::Rotate() {
    const float x = Random::Range(-randomAngles.x, randomAngles.x);
    const float y = Random::Range(-randomAngles.y, randomAngles.y);
    const float z = Random::Range(-randomAngles.z, randomAngles.z);
    transform()->SetLocalEulerAngles(transform()->localEulerAngles() + Vector3(x, y, z));
    OnRotate.Invoke();
}

}  // namespace Pellmoor::Splashfin
