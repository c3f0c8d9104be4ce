#include "platform/ui/HorizontalLayoutGroup.h"

namespace Pellmoor::Platform {

}  // namespace Pellmoor::Platform
