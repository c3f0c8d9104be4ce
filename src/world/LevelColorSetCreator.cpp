/*
 * Registers the creator's source text and output folder as fields with the type system.
 */
#include "world/LevelColorSetCreator.h"

#include "platform/core/FieldTypes.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void LevelColorSetCreator::Reflect(TypeBuilder<LevelColorSetCreator>& t) {
    t.PELLMOOR_FIELD(sourceText).PELLMOOR_FIELD(outputFolder);
}

}  // namespace Pellmoor::Splashfin
