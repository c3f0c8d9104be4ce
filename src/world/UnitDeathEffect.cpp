#include "world/UnitDeathEffect.h"

#include "platform/assets/FieldTypes.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(UnitDeathEffect)

void UnitDeathEffect::Reflect(TypeBuilder<UnitDeathEffect>& t) {
    t.Field("explosionForce", &UnitDeathEffect::explosionForce)
        .Field("explosionRadius", &UnitDeathEffect::explosionRadius)
        .Field("destroyRadius", &UnitDeathEffect::destroyRadius);
}

void UnitDeathEffect::ShowEffect(bool /*invokeOnDestroyEvent*/) { _shown = true; }

}  // namespace Pellmoor::Splashfin
