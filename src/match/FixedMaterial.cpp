#include "match/FixedMaterial.h"

#include "platform/core/TypeInfo.h"

namespace Pellmoor::Splashfin {

}  // namespace Pellmoor::Splashfin
