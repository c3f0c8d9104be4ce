#include "bots/ActionDMFindCoin.h"

#include <cmath>

#include "match/CoinsController.h"
#include "match/DeathMatchAgent.h"
#include "platform/core/FieldTypes.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void ActionDMFindCoin::Reflect(TypeBuilder<ActionDMFindCoin>& t) {
    t.PELLMOOR_FIELD(FOVRadius)
        .PELLMOOR_FIELD(coinsController)
        .PELLMOOR_FIELD(raycastWalls);
}

void ActionDMFindCoin::Awake() {
    _layerMask = LayerMask::GetMask("Wall");
    _fovRadiusSqr = FOVRadius * FOVRadius;
}

Transform* ActionDMFindCoin::FindTarget() {
    _target.reset();
    CoinsController* coins = coinsController.get();
    if (!coins)
        if (auto* agent = GetComponent<DeathMatchAgent>()) coins = agent->coinsController.get();
    if (!coins) return nullptr;
    const Vector3 origin = transform()->position();
    float best = _fovRadiusSqr;
    Transform* candidate = nullptr;
    for (const auto& coin : CoinsController::CoinList(coins->GetIdleCoins())) {
        if (!coin) continue;
        const Vector3 to = coin->position() - origin;
        const float d = to.sqrMagnitude();
        if (d >= best) continue;
        // A wall between the bot and the pickup hides it. The ray reaches
        // the pickup only: in an arena ringed by walls a longer reach would
        // hide every pickup.
        if (raycastWalls && d > 1e-8f && Physics::Raycast(origin, to, std::sqrt(d), _layerMask)) continue;
        candidate = coin.get();
        best = d;
    }
    _target = candidate;
    return candidate;
}

}  // namespace Pellmoor::Splashfin
