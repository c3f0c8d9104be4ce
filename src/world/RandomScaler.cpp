#include "world/RandomScaler.h"

#include "platform/assets/FieldTypes.h"
#include "platform/core/Random.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(RandomScaler)

void RandomScaler::Reflect(TypeBuilder<RandomScaler>& t) {
    t.Field("randomScale", &RandomScaler::randomScale).Field("OnScale", &RandomScaler::OnScale).Method("Scale", &RandomScaler::Scale);
}

void RandomScaler::Scale() {
    const float x = Random::Range(-randomScale.x, randomScale.x);
    const float y = Random::Range(-randomScale.y, randomScale.y);
    const float z = Random::Range(-randomScale.z, randomScale.z);
    transform()->SetLocalScale(transform()->localScale() + Vector3(x, y, z));
    OnScale.Invoke();
}

}  // namespace Pellmoor::Splashfin
