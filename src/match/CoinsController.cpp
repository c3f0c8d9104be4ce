/*
 * Keeps the list of idle pickups and turns one collection into an ordered chain: the pickup leaves
 * the list, the collectors hear of it, then the listeners, and last the pickup's own Coin
 * component. OnAwake empties all three lists, so registration has to come after it.
 */
#include "match/CoinsController.h"

#include <algorithm>

#include "match/Coin.h"
#include "platform/core/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void CoinsController::Reflect(TypeBuilder<CoinsController>& t) { t.Method("OnAwake", &CoinsController::OnAwake); }

void CoinsController::OnAwake() {
    _listeners.Clear();
    _idleCoins.clear();
    _coinCollectors.Clear();
}

void CoinsController::RegisterCoin(Transform* coinTransform) {
    // Idle once: a second registration of the same pickup is ignored.
    if (coinTransform && !IsIdle(coinTransform)) _idleCoins.emplace_back(coinTransform);
}

int CoinsController::GetCoinsRemaining() const {
    return static_cast<int>(std::count_if(_idleCoins.begin(), _idleCoins.end(), [](const Ref<Transform>& c) { return bool(c); }));
}

bool CoinsController::IsIdle(Transform* coinTransform) const {
    return coinTransform && std::any_of(_idleCoins.begin(), _idleCoins.end(),
                                        [coinTransform](const Ref<Transform>& c) { return c.get() == coinTransform; });
}

void CoinsController::CollectCoin(Transform* coinTransform, Transform* coinCollector) {
    if (!IsIdle(coinTransform)) return;
    // Erased before anyone is told, so a callback that collects the same pickup again fails the
    // IsIdle test. Emptied references go in the same pass.
    _idleCoins.erase(std::remove_if(_idleCoins.begin(), _idleCoins.end(),
                                    [coinTransform](const Ref<Transform>& c) { return !c || c.get() == coinTransform; }),
                     _idleCoins.end());
    // Callbacks may destroy the pickup; this reference is tested after each round so that a dead
    // pickup is not passed on.
    Ref<Transform> coin(coinTransform);
    for (ICoinsCollector* collector : _coinCollectors.Snapshot()) collector->OnCoinCollected(coinTransform, coinCollector);
    if (!coin) return;
    for (ICoinsControllerListener* listener : _listeners.Snapshot()) listener->OnCoinCollected(coinTransform);
    if (!coin) return;
    if (Coin* pickup = coin->gameObject()->GetComponent<Coin>()) pickup->OnCollectedBy(coinCollector);
}

}  // namespace Pellmoor::Splashfin
