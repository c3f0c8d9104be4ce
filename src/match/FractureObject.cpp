/*
 * Swaps a whole model for its loose pieces and blasts them apart. Awake sets the starting state,
 * whole shown and pieces hidden; Explode reverses it and gathers the pieces' rigid bodies into
 * _bodies, which GetBodies then exposes.
 */
#include "match/FractureObject.h"

#include "platform/core/FieldTypes.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void FractureObject::Reflect(TypeBuilder<FractureObject>& t) {
    t.PELLMOOR_FIELD(normalState)
        .PELLMOOR_FIELD(fracturedState)
        .PELLMOOR_FIELD(explosionMinMaxForce)
        .PELLMOOR_FIELD(explosionRadius)
        .Method("Explode", &FractureObject::Explode);
}

void FractureObject::Awake() {
    if (normalState) normalState->SetActive(true);
    if (fracturedState) fracturedState->SetActive(false);
}

void FractureObject::Explode() {
    if (normalState) normalState->SetActive(false);
    _bodies.clear();
    if (!fracturedState) return;
    // The pieces have to be active before they are gathered, because the search below skips
    // inactive ones.
    fracturedState->SetActive(true);
    // Only the active pieces, the state's own body included.
    for (Rigidbody* body : fracturedState->GetComponentsInChildren<Rigidbody>(false)) _bodies.emplace_back(body);
    const Vector3 centre = transform()->position() - Vector3(0.0f, kExplosionDepth, 0.0f);
    for (const Ref<Rigidbody>& body : _bodies) {
        // A kinematic body does not react to forces, so it is released before the push.
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
        // The force is drawn anew per body, between 5 and 100 by default, so the pieces scatter
        // unevenly.
        body->AddExplosionForce(Random::Range(explosionMinMaxForce.x, explosionMinMaxForce.y), centre,
                                explosionRadius);
    }
}

}  // namespace Pellmoor::Splashfin
