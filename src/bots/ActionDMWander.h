#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Transform;
}

namespace Pellmoor::Splashfin {

// A bot's wandering: a random point on the water around the bot, between
// minRadius and maxRadius away, with water under it and no wall on the way.
// Its reach follows the bot's power.
class ActionDMWander : public Platform::Behaviour {
    PELLMOOR_OBJECT(ActionDMWander, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<ActionDMWander>& t);

    float minRadius = 6.0f;
    float maxRadius = 8.0f;
    int maxAttempts = 100;

    void Awake() override;
    void SetRadius(float value) { maxRadius = value; }
    // The wander point (an empty scene object of this bot's). When no
    // attempt succeeds it stays on the bot.
    Platform::Transform* FindTarget();
    Platform::Transform* GetWanderTarget() const { return _wanderTarget.get(); }

private:
    void EnsureTarget();

    int _wallsLayer = 0;
    int _waterLayer = 0;
    Platform::Ref<Platform::Transform> _wanderTarget;
};

}  // namespace Pellmoor::Splashfin
