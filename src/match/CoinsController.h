#pragma once
#include "match/TrackedList.h"
#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Platform {
class Transform;
}

namespace Pellmoor::Splashfin {

// The arena pickups of a match and the agents told of every pickup.
// So far it keeps the collectors; the pickups come with the arena pickups.
class CoinsController : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(CoinsController, Platform::ScriptableObject)
public:
    class ICoinsCollector {
    public:
        virtual ~ICoinsCollector() = default;
        virtual void OnCoinCollected(Platform::Transform* coinTransform, Platform::Transform* coinCollector) = 0;
    };

    static void Reflect(Platform::TypeBuilder<CoinsController>& t);

    void OnAwake() { _coinCollectors.Clear(); }
    // Appends (each agent registers once, when it is spawned).
    void RegisterCoinCollector(ICoinsCollector* value) { _coinCollectors.Add(value, false); }
    void UnregisterCoinCollector(ICoinsCollector* value) { _coinCollectors.Remove(value); }
    bool IsCoinCollector(ICoinsCollector* value) const { return _coinCollectors.Contains(value); }

private:
    TrackedList<ICoinsCollector> _coinCollectors;
};

}  // namespace Pellmoor::Splashfin
