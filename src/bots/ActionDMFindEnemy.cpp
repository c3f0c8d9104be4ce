#include "bots/ActionDMFindEnemy.h"

#include "platform/assets/FieldTypes.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(ActionDMFindEnemy)

void ActionDMFindEnemy::Reflect(TypeBuilder<ActionDMFindEnemy>& t) {
    t.Field("FOVRadius", &ActionDMFindEnemy::FOVRadius);
}

}  // namespace Pellmoor::Splashfin
