#include "match/UnitMagnetController.h"

#include "platform/assets/TypeInfo.h"

namespace Pellmoor::Splashfin {

PELLMOOR_OBJECT_IMPL(UnitMagnetController)

}  // namespace Pellmoor::Splashfin
