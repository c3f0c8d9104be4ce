#pragma once
#include "platform/scene/Behaviour.h"

namespace Pellmoor::Splashfin {

// A bot's finder of weaker agents. Its radius follows the bot's power; the
// search itself comes with the bots.
class ActionDMFindEnemy : public Platform::Behaviour {
    PELLMOOR_OBJECT(ActionDMFindEnemy, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<ActionDMFindEnemy>& t);

    float FOVRadius = 10.0f;

    void Awake() override { _fovRadiusSqr = FOVRadius * FOVRadius; }
    // The radius and its square.
    void SetRadius(float r) {
        FOVRadius = r;
        _fovRadiusSqr = r * r;
    }
    float GetRadiusSqr() const { return _fovRadiusSqr; }

private:
    float _fovRadiusSqr = 100.0f;
};

}  // namespace Pellmoor::Splashfin
