#include "world/LevelViewModifier.h"

#include "platform/assets/FieldTypes.h"

namespace Pellmoor::Splashfin {

PELLMOOR_OBJECT_IMPL(LevelViewModifier)

void LevelViewModifier::Reflect(Platform::TypeBuilder<LevelViewModifier>&) {}

}  // namespace Pellmoor::Splashfin
