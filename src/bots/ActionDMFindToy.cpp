#include "bots/ActionDMFindToy.h"

#include "platform/assets/FieldTypes.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(ActionDMFindToy)

void ActionDMFindToy::Reflect(TypeBuilder<ActionDMFindToy>& t) {
    t.Field("minRadius", &ActionDMFindToy::minRadius).Field("FOVRadius", &ActionDMFindToy::FOVRadius);
}

void ActionDMFindToy::Awake() {
    _fovRadiusSqr = FOVRadius * FOVRadius;
    _minRadiusSqr = minRadius * minRadius;
}

void ActionDMFindToy::SetRadius(float r) {
    FOVRadius = r;
    _fovRadiusSqr = r * r;
}

}  // namespace Pellmoor::Splashfin
