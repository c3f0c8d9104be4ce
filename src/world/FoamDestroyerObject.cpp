#include "world/FoamDestroyerObject.h"

#include "platform/assets/FieldTypes.h"
#include "world/FoamController.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(FoamDestroyerObject)

void FoamDestroyerObject::Reflect(TypeBuilder<FoamDestroyerObject>& t) {
    t.Field("foamController", &FoamDestroyerObject::foamController);
}

void FoamDestroyerObject::Update() {
    if (foamController) foamController->OnInteractableObjectSpawn(transform());
    SetEnabled(false);
}

}  // namespace Pellmoor::Splashfin
