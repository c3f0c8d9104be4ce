/*
 * Describes a settings type that has no fields to reflect.
 */
#include "world/LevelViewModifier.h"

#include "platform/core/FieldTypes.h"

namespace Pellmoor::Splashfin {

void LevelViewModifier::Reflect(Platform::TypeBuilder<LevelViewModifier>&) {}

}  // namespace Pellmoor::Splashfin
