#include "bots/ActionDMWander.h"

#include "platform/assets/FieldTypes.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(ActionDMWander)

void ActionDMWander::Reflect(TypeBuilder<ActionDMWander>& t) {
    t.Field("minRadius", &ActionDMWander::minRadius)
        .Field("maxRadius", &ActionDMWander::maxRadius)
        .Field("maxAttempts", &ActionDMWander::maxAttempts);
}

}  // namespace Pellmoor::Splashfin
