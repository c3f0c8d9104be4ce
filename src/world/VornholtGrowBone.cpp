#include "world/VornholtGrowBone.h"

#include "platform/assets/TypeInfo.h"

namespace Pellmoor::Splashfin {

PELLMOOR_OBJECT_IMPL(VornholtGrowBone)

}  // namespace Pellmoor::Splashfin
