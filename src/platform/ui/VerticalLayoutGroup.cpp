#include "platform/ui/VerticalLayoutGroup.h"

namespace Pellmoor::Platform {

PELLMOOR_OBJECT_IMPL(VerticalLayoutGroup)

}  // namespace Pellmoor::Platform
