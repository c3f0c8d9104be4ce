#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Transform;
}

namespace Pellmoor::Splashfin {

class CoinsController;

// A bot's finder of arena pickups: the nearest idle pickup within a fixed
// radius that no wall hides.
class ActionDMFindCoin : public Platform::Behaviour {
    PELLMOOR_OBJECT(ActionDMFindCoin, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<ActionDMFindCoin>& t);

    float FOVRadius = 10.0f;
    // The pickups of the match; when empty, the agent's own is used.
    Platform::Ref<CoinsController> coinsController;
    bool raycastWalls = true;

    void Awake() override;
    // The nearest visible idle pickup in range (the first of equally near
    // ones), or null.
    Platform::Transform* FindTarget();

private:
    float _fovRadiusSqr = 100.0f;
    Platform::Ref<Platform::Transform> _target;
    int _layerMask = ~0;
};

}  // namespace Pellmoor::Splashfin
