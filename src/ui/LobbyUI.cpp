#include "ui/LobbyUI.h"

#include "platform/assets/TypeInfo.h"

namespace Pellmoor::Splashfin {

PELLMOOR_OBJECT_IMPL(LobbyUI)

}  // namespace Pellmoor::Splashfin
