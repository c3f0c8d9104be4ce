/*
 * Each physics step an active magnet claims free items inside its radius. A claim names this
 * unit's transform as the item's owner and adds the item to the SimpleMagnet's targets; freeing
 * undoes both, so the two must change together. The radius is the min or max setting times a scale
 * cached by OnUnitPowerChange, so a new scale counts only after that call. FixedUpdate does
 * nothing until Activate or one of the switch methods has run.
 */
#include "match/UnitMagnetController.h"

#include "match/CoinsController.h"
#include "match/DeathMatchAgent.h"
#include "match/PickableItem.h"
#include "match/SimpleMagnet.h"
#include "match/ToysController.h"
#include "platform/core/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void UnitMagnetController::Reflect(TypeBuilder<UnitMagnetController>& t) {
    t.PELLMOOR_FIELD(coinsController)
        .PELLMOOR_FIELD(toysController)
        .PELLMOOR_FIELD(magnet)
        .PELLMOOR_FIELD(minMagnetRadius)
        .PELLMOOR_FIELD(maxMagnetRadius)
        .PELLMOOR_FIELD(useTransformScale);
}

void UnitMagnetController::Awake() {
    _cachedTransform = Ref<Transform>(transform());
    // Fills the cached scale before the first step. This call is counted too, so the change
    // counter stands at 1 after Awake.
    OnUnitPowerChange();
}

void UnitMagnetController::OnUnitPowerChange() {
    ++_powerChanges;
    Transform* root = transform()->root();
    // A root scale x of 1.5 with maxMagnetRadius 2 gives a radius of 3.
    _radiusScale = useTransformScale && root ? root->localScale().x : 1.0f;
}

float UnitMagnetController::CurrentRadius() const {
    return (_isMaxRadius ? maxMagnetRadius : minMagnetRadius) * _radiusScale;
}

void UnitMagnetController::FreeAllTargets() {
    if (!magnet) return;
    // The owners are found through the target list, so this loop has to run before ResetTargets.
    for (const Ref<Transform>& item : magnet->GetTargets()) {
        if (!item) continue;
        if (PickableItem* pickable = item->gameObject()->GetComponent<PickableItem>()) pickable->SetOwner(nullptr);
    }
    magnet->ResetTargets();
}

void UnitMagnetController::FreeTarget(Transform* target) {
    if (!target) return;
    if (PickableItem* pickable = target->gameObject()->GetComponent<PickableItem>()) {
        Transform* owner = pickable->GetOwner();
        // When another unit holds the item, its controller lets go first, so that its own magnet
        // drops the target. The recursion ends there, because the owner is then that controller's
        // own transform.
        if (owner && owner != transform()) {
            if (auto* other = owner->gameObject()->GetComponent<UnitMagnetController>(); other && other != this)
                other->FreeTarget(target);
        }
        pickable->SetOwner(nullptr);
    }
    if (magnet) magnet->RemoveTargetToMagnet(target);
}

void UnitMagnetController::Activate() {
    FreeAllTargets();
    if (magnet) {
        magnet->MagnetOn(true);
        magnet->SetEnabled(true);
    }
    _active = true;
}

void UnitMagnetController::Kill() {
    FreeAllTargets();
    if (magnet) {
        magnet->MagnetOn(false);
        magnet->SetEnabled(false);
    }
    _active = false;
}

void UnitMagnetController::SwitchToMinRadius() {
    // A switch of radius lets go of every held item and also turns on a magnet that Kill had
    // switched off.
    Activate();
    _isMaxRadius = false;
}

void UnitMagnetController::SwitchToMaxRadius() {
    Activate();
    _isMaxRadius = true;
}

bool UnitMagnetController::Claim(Transform* item) {
    if (!item || !magnet) return false;
    const Vector3 d = item->position() - _cachedTransform->position();
    // Height is ignored. With a radius of 2 an item at dx 1, dz 1.5 passes (3.25 against 4), one
    // at 1.5, 1.5 does not (4.5).
    if (d.x * d.x + d.z * d.z > _sqrR) return false;
    PickableItem* pickable = item->gameObject()->GetComponent<PickableItem>();
    if (!pickable || pickable->IsBusy() || !pickable->AllowMagnet()) return false;
    pickable->SetOwner(transform());
    magnet->AddTargetToMagnet(item);
    return true;
}

void UnitMagnetController::ClaimToy(Transform* toy) {
    if (Claim(toy) && toysController) toysController->MarkMoving(toy);
}

// Claiming does not change the lists, so they are walked in place.
// Pickups first, then the agent's own toys, then the grey toys.
void UnitMagnetController::FixedUpdate() {
    if (!_active || !_cachedTransform) return;
    // Asked again each step while negative. A unit without the agent component skips the owned
    // toys but still claims coins and grey toys.
    if (_agentId < 0) {
        if (auto* agent = gameObject()->GetComponent<DeathMatchAgent>()) _agentId = agent->GetAgentId();
    }
    // Claim reads _sqrR, so it has to be set before the first call below.
    const float radius = CurrentRadius();
    _sqrR = radius * radius;
    if (coinsController) {
        for (const Ref<Transform>& coin : coinsController->GetIdleCoins()) Claim(coin.get());
    }
    if (toysController) {
        if (_agentId >= 0) {
            // The field's spots are current whenever they are read (before or
            // after its pickup check): only the toys whose spot is in reach
            // are looked at, with the same test Claim makes.
            const std::vector<Vector2>* spots = toysController->OwnedSpots(_agentId);
            const ToysController::ToyList* owned = toysController->GetOwnedOrbs(_agentId);
            // Spots and toys are paired by index, which holds only for lists of equal length;
            // otherwise each toy goes through Claim's own test.
            if (spots && owned && spots->size() == owned->size()) {
                const Vector3 me = _cachedTransform->position();
                for (size_t i = 0; i < owned->size(); ++i) {
                    // A spot is flat: its y holds the world z.
                    const float dx = (*spots)[i].x - me.x, dz = (*spots)[i].y - me.z;
                    if (dx * dx + dz * dz <= _sqrR) ClaimToy((*owned)[i].get());
                }
            } else if (owned) {
                for (const Ref<Transform>& toy : *owned) ClaimToy(toy.get());
            }
        }
        for (const Ref<Transform>& toy : toysController->GetIdleToys()) ClaimToy(toy.get());
    }
}

}  // namespace Pellmoor::Splashfin
