#include "world/LevelColorSetCreator.h"

#include "platform/assets/FieldTypes.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(LevelColorSetCreator)

void LevelColorSetCreator::Reflect(TypeBuilder<LevelColorSetCreator>& t) {
    t.Field("sourceText", &LevelColorSetCreator::sourceText).Field("outputFolder", &LevelColorSetCreator::outputFolder);
}

}  // namespace Pellmoor::Splashfin
