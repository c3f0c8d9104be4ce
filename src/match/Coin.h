#pragma once
#include <vector>

#include "platform/assets/EventList.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Collider;
class Transform;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

class CoinAnimator;
class CoinsController;
class ScriptableEvent;

// An arena pickup: it carries the id of a power-up definition, lies idle in
// the shared controller from its start and awards the power-up to the agent
// that touches it.
class Coin : public Platform::Behaviour {
    PELLMOOR_OBJECT(Coin, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<Coin>& t);

    int powerupId = 1;
    Platform::Ref<CoinsController> coinsController;
    std::vector<Platform::Ref<Platform::Collider>> colliders;  // switched off when collected
    Platform::Ref<CoinAnimator> coinAnimator;                  // may be empty
    Platform::Ref<ScriptableEvent> onPlayerTakeCoinEvent;      // may be empty
    bool isObstacle = false;                                   // the pickup hurts
    Platform::EventList onPlayerTakeCoinCallback;

    void Start() override;
    void SetId(int id) { powerupId = id; }
    // Bound to the pickup's agent trigger.
    void OnTrigger(Platform::Collider* other);
    // The controller calls it once the pickup is off the idle list.
    void OnCollectedBy(Platform::Transform* collector);
    bool IsCollected() const { return _collected; }

private:
    bool _collected = false;
};

}  // namespace Pellmoor::Splashfin
