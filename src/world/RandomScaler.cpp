/*
 * Offsets each axis of the local scale by its own draw, so proportions vary too, then invokes
 * OnScale.
 */
#include "world/RandomScaler.h"

#include "platform/core/FieldTypes.h"
#include "platform/core/Random.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void RandomScaler::Reflect(TypeBuilder<RandomScaler>& t) {
    t.PELLMOOR_FIELD(randomScale).PELLMOOR_FIELD(OnScale).Method("Scale", &RandomScaler::Scale);
}

void RandomScaler::Scale() {
    const float x = Random::Range(-randomScale.x, randomScale.x);
    const float y = Random::Range(-randomScale.y, randomScale.y);
    const float z = Random::Range(-randomScale.z, randomScale.z);
    // Added, not multiplied: with a limit of 0.2, a scale of 1 ends between 0.8 and 1.2.
    transform()->SetLocalScale(transform()->localScale() + Vector3(x, y, z));
    OnScale.Invoke();
}

}  // namespace Pellmoor::Splashfin
