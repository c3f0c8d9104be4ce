/*
 * Ages the shrink list first and removes finished blocks second, so a block whose time runs out is
 * scaled to zero and switched off in the same frame.
 */
#include "world/FoamDestroyerMono.h"

#include "platform/core/FieldTypes.h"
#include "platform/core/Time.h"
#include "world/FoamDestroyer.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void FoamDestroyerMono::Reflect(TypeBuilder<FoamDestroyerMono>& t) {
    t.PELLMOOR_FIELD(foamDestroyer);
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
