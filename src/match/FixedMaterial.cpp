#include "match/FixedMaterial.h"

#include "platform/assets/TypeInfo.h"

namespace Pellmoor::Splashfin {

PELLMOOR_OBJECT_IMPL(FixedMaterial)

}  // namespace Pellmoor::Splashfin
