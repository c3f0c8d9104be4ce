#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Transform;
}

namespace Pellmoor::Splashfin {

class DeathMatchController;

// A bot's finder of weaker agents: the nearest registered agent in range
// whose power is below the bot's. Its radius follows the bot's power; the
// brain does not consult it.
class ActionDMFindEnemy : public Platform::Behaviour {
    PELLMOOR_OBJECT(ActionDMFindEnemy, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<ActionDMFindEnemy>& t);

    float FOVRadius = 10.0f;
    // The agents' registry; when empty, the agent's own is used.
    Platform::Ref<DeathMatchController> deathMatchController;

    void Awake() override { _fovRadiusSqr = FOVRadius * FOVRadius; }
    // The radius and its square.
    void SetRadius(float r) {
        FOVRadius = r;
        _fovRadiusSqr = r * r;
    }
    float GetRadiusSqr() const { return _fovRadiusSqr; }
    // The nearest weaker agent other than myId (a later one at an equal
    // distance wins), or null.
    Platform::Transform* FindTarget(int myId, int myPower);

private:
    float _fovRadiusSqr = 100.0f;
    Platform::Ref<Platform::Transform> _target;
};

}  // namespace Pellmoor::Splashfin
