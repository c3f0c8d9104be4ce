#include "world/RagdollController.h"

#include "platform/core/FieldTypes.h"
#include "platform/core/Random.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void RagdollController::Reflect(TypeBuilder<RagdollController>& t) {
    t.PELLMOOR_FIELD(bodyParts)
        .Method("GrabRigidbodies", &RagdollController::GrabRigidbodies)
        .Method("ResetForce", &RagdollController::ResetForce);
}

Rigidbody* RagdollController::GetPartByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(bodyParts.size())) return nullptr;
    return bodyParts[static_cast<size_t>(index)].get();
}

Rigidbody* RagdollController::GetRandomPart() const {
    if (bodyParts.empty()) return nullptr;
    return GetPartByIndex(Random::Range(0, static_cast<int>(bodyParts.size())));
}

void RagdollController::GrabRigidbodies() {
    bodyParts.clear();
    if (!gameObject()) return;
    for (Rigidbody* body : gameObject()->GetComponentsInChildren<Rigidbody>(false)) bodyParts.emplace_back(body);
}

namespace {
void SetLayerRecursively(Transform* t, int layer) {
    t->gameObject()->SetLayer(layer);
    for (int i = 0; i < t->childCount(); ++i) SetLayerRecursively(t->GetChild(i), layer);
}

// The layer loose parts fly on: they land on the water and bounce off the
// walls, but pass through the ducks (on the default layer), so a burst never
// blocks or deflects the agents still swimming.
int RagdollLayer() {
    int layer = Layers::NameToLayer(RagdollController::kRagdollLayer);
    if (layer < 0) layer = Layers::Add(RagdollController::kRagdollLayer);
    if (layer >= 0) Physics::IgnoreLayerCollision(layer, 0, true);
    return layer;
}
}  // namespace

void RagdollController::EnableRagdoll(bool value) {
    const int layer = value ? RagdollLayer() : -1;
    for (const Ref<Rigidbody>& part : bodyParts) {
        Rigidbody* body = part.get();
        if (!body) continue;
        if (layer >= 0) SetLayerRecursively(body->transform(), layer);
        if (value) body->SetEnabled(true);
        body->SetUseGravity(value);
        body->SetIsKinematic(!value);
        // The part's collider sits on the part or below it (a wing's
        // feathers); every collider of the part's own subtree follows.
        if (GameObject* go = body->gameObject())
            for (Collider* collider : go->GetComponentsInChildren<Collider>(true)) collider->SetEnabled(value);
    }
}

void RagdollController::ResetForce() {
    for (const Ref<Rigidbody>& part : bodyParts)
        if (part) part->SetVelocity(Vector3::zero());
}

}  // namespace Pellmoor::Splashfin
