#include "match/Coin.h"

#include "core/ScriptableEvent.h"
#include "match/CoinsController.h"
#include "match/DeathMatchAgent.h"
#include "platform/assets/FieldTypes.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(Coin)

void Coin::Reflect(TypeBuilder<Coin>& t) {
    t.Field("powerupId", &Coin::powerupId)
        .Field("coinsController", &Coin::coinsController)
        .Field("colliders", &Coin::colliders)
        .Field("onPlayerTakeCoinEvent", &Coin::onPlayerTakeCoinEvent)
        .Field("isObstacle", &Coin::isObstacle)
        .Field("onPlayerTakeCoinCallback", &Coin::onPlayerTakeCoinCallback)
        .Method("SetId", &Coin::SetId);
}

void Coin::Start() {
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
        if (c) c->setEnabled(false);
    if (!collector) return;
    DeathMatchAgent* agent = collector->gameObject()->GetComponentInParent<DeathMatchAgent>();
    if (!agent) return;
    agent->OnPowerupById(powerupId, true);
    if (agent->IsPlayer()) {
        if (onPlayerTakeCoinEvent) onPlayerTakeCoinEvent->Invoke();
        onPlayerTakeCoinCallback.Invoke();
    }
}

}  // namespace Pellmoor::Splashfin
