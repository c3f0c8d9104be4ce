#include "platform/scene/ScriptableObject.h"

#include "platform/assets/TypeInfo.h"

namespace Pellmoor::Platform {

PELLMOOR_OBJECT_IMPL(ScriptableObject)

}  // namespace Pellmoor::Platform
