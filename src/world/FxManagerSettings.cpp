/*
 * Registers the effect list and the fields of one entry with the type system; a field added to Fx
 * needs its own line here to be registered.
 */
#include "world/FxManagerSettings.h"

#include "platform/scene/GameObject.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void FxManagerSettings::Fx::Reflect(TypeBuilder<Fx>& t) {
    t.PELLMOOR_FIELD(effectKey)
        .PELLMOOR_FIELD(fxType)
        .PELLMOOR_FIELD(effectTemplate)
        .PELLMOOR_FIELD(poolSize)
        .PELLMOOR_FIELD(lifeTime)
        .PELLMOOR_FIELD(onlyVisibleByCamera);
}

void FxManagerSettings::Reflect(TypeBuilder<FxManagerSettings>& t) {
    t.PELLMOOR_FIELD(effects);
}

}  // namespace Pellmoor::Splashfin
