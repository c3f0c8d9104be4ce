#include "platform/ui/HorizontalLayoutGroup.h"

namespace Pellmoor::Platform {

PELLMOOR_OBJECT_IMPL(HorizontalLayoutGroup)

}  // namespace Pellmoor::Platform
