#include "match/Coin.h"

#include "core/ScriptableEvent.h"
#include "match/CoinAnimator.h"
#include "match/CoinsController.h"
#include "match/DeathMatchAgent.h"
#include "platform/core/FieldTypes.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "world/UnitBlood.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void Coin::Reflect(TypeBuilder<Coin>& t) {
    t.PELLMOOR_FIELD(powerupId)
        .PELLMOOR_FIELD(coinsController)
        .PELLMOOR_FIELD(colliders)
        .PELLMOOR_FIELD(coinAnimator)
        .PELLMOOR_FIELD(onPlayerTakeCoinEvent)
        .PELLMOOR_FIELD(isObstacle)
        .PELLMOOR_FIELD(onPlayerTakeCoinCallback)
        .Method("SetId", &Coin::SetId)
        .Method("OnTrigger", &Coin::OnTrigger);
}

void Coin::Start() {
    if (coinAnimator) coinAnimator->Appear();
    if (coinsController) coinsController->RegisterCoin(transform());
}

void Coin::OnTrigger(Collider* other) {
    if (!other || !coinsController) return;
    coinsController->CollectCoin(transform(), other->transform());
}

// The colliders go off first so the pickup cannot trigger again; the agent
// (found on the collector or above it) takes the power-up.
void Coin::OnCollectedBy(Transform* collector) {
    _collected = true;
    for (const Ref<Collider>& c : colliders)
        if (c) c->SetEnabled(false);
    DeathMatchAgent* agent = collector ? collector->gameObject()->GetComponentInParent<DeathMatchAgent>() : nullptr;
    if (!agent) {
        if (coinAnimator) coinAnimator->Disappear(true);
        return;
    }
    agent->OnPowerupById(powerupId, true);
    if (agent->IsPlayer()) {
        if (onPlayerTakeCoinEvent) onPlayerTakeCoinEvent->Invoke();
        onPlayerTakeCoinCallback.Invoke();
    }
    // The pickup animates away and is destroyed at the end, which frees its
    // spawn point.
    if (coinAnimator) coinAnimator->Win(agent->GetPower(), true);
    if (isObstacle)
        if (auto* blood = agent->GetComponent<UnitBlood>()) blood->ShowBodyBlood();
}

}  // namespace Pellmoor::Splashfin
