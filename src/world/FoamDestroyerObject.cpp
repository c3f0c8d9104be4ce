/*
 * Passes its own transform to the foam grid, then disables itself even when no controller is set,
 * so no later frame repeats it.
 */
#include "world/FoamDestroyerObject.h"

#include "platform/core/FieldTypes.h"
#include "world/FoamController.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void FoamDestroyerObject::Reflect(TypeBuilder<FoamDestroyerObject>& t) {
    t.PELLMOOR_FIELD(foamController);
}

void FoamDestroyerObject::Update() {
    if (foamController) foamController->OnInteractableObjectSpawn(transform());
    SetEnabled(false);
}

}  // namespace Pellmoor::Splashfin
