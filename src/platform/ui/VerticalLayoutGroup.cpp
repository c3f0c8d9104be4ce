#include "platform/ui/VerticalLayoutGroup.h"

namespace Pellmoor::Platform {

}  // namespace Pellmoor::Platform
