#include "world/FxManagerSettings.h"

#include "platform/scene/GameObject.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(FxManagerSettings)

void FxManagerSettings::Fx::Reflect(TypeBuilder<Fx>& t) {
    t.Field("effectKey", &Fx::effectKey)
        .Field("fxType", &Fx::fxType)
        .Field("effectTemplate", &Fx::effectTemplate)
        .Field("poolSize", &Fx::poolSize)
        .Field("lifeTime", &Fx::lifeTime)
        .Field("onlyVisibleByCamera", &Fx::onlyVisibleByCamera);
}

void FxManagerSettings::Reflect(TypeBuilder<FxManagerSettings>& t) {
    t.Field("effects", &FxManagerSettings::effects);
}

}  // namespace Pellmoor::Splashfin
