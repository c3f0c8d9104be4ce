#include "platform/scene/ScriptableObject.h"

#include "platform/core/TypeInfo.h"

namespace Pellmoor::Platform {

}  // namespace Pellmoor::Platform
