#include "match/CoinsController.h"

#include "platform/assets/FieldTypes.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(CoinsController)

void CoinsController::Reflect(TypeBuilder<CoinsController>& t) { t.Method("OnAwake", &CoinsController::OnAwake); }

}  // namespace Pellmoor::Splashfin
