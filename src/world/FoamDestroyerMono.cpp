#include "world/FoamDestroyerMono.h"

#include "platform/assets/FieldTypes.h"
#include "platform/core/Time.h"
#include "world/FoamDestroyer.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(FoamDestroyerMono)

void FoamDestroyerMono::Reflect(TypeBuilder<FoamDestroyerMono>& t) {
    t.Field("foamDestroyer", &FoamDestroyerMono::foamDestroyer);
}

void FoamDestroyerMono::Start() {
    if (foamDestroyer) foamDestroyer->Reset();
}

void FoamDestroyerMono::Update() {
    if (!foamDestroyer) return;
    foamDestroyer->UpdateFoamList(Time::deltaTime());
    foamDestroyer->DestroyFoam();
}

}  // namespace Pellmoor::Splashfin
