#pragma once
#include <vector>

#include "match/TrackedList.h"
#include "platform/scene/Ref.h"
#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Platform {
class Transform;
}

namespace Pellmoor::Splashfin {

// The arena pickups lying idle in a match, the agents told of every pickup
// and other parties that listen for them.
class CoinsController : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(CoinsController, Platform::ScriptableObject)
public:
    class ICoinsCollector {
    public:
        virtual ~ICoinsCollector() = default;
        virtual void OnCoinCollected(Platform::Transform* coinTransform, Platform::Transform* coinCollector) = 0;
    };
    class ICoinsControllerListener {
    public:
        virtual ~ICoinsControllerListener() = default;
        virtual void OnCoinCollected(Platform::Transform* coin) = 0;
    };
    using CoinList = std::vector<Platform::Ref<Platform::Transform>>;

    static void Reflect(Platform::TypeBuilder<CoinsController>& t);

    // Clears the listeners, the idle pickups and the collectors (when the
    // arena scene wakes).
    void OnAwake();
    void RegisterCoin(Platform::Transform* coinTransform);
    // Appends (each agent registers once, when it is spawned).
    void RegisterCoinCollector(ICoinsCollector* value) { _coinCollectors.Add(value, false); }
    void UnregisterCoinCollector(ICoinsCollector* value) { _coinCollectors.Remove(value); }
    bool IsCoinCollector(ICoinsCollector* value) const { return _coinCollectors.Contains(value); }
    void RegisterListener(ICoinsControllerListener* value) { _listeners.Add(value, true); }
    void UnregisterListener(ICoinsControllerListener* value) { _listeners.Remove(value); }

    int GetCoinsRemaining() const;
    const CoinList& GetIdleCoins() const { return _idleCoins; }
    bool IsIdle(Platform::Transform* coinTransform) const;
    // Takes an idle pickup off the list, tells the collectors and listeners
    // and lets the pickup award itself. A pickup that is not idle (already
    // collected, or never registered) is ignored, so it is awarded once.
    void CollectCoin(Platform::Transform* coinTransform, Platform::Transform* coinCollector);

private:
    CoinList _idleCoins;
    TrackedList<ICoinsCollector> _coinCollectors;
    TrackedList<ICoinsControllerListener> _listeners;
};

}  // namespace Pellmoor::Splashfin
