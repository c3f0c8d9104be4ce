#pragma once
#include "platform/scene/Behaviour.h"

namespace Pellmoor::Splashfin {

// A bot's finder of its own toys. Its search radius follows the bot's power;
// the search itself comes with the bots.
class ActionDMFindToy : public Platform::Behaviour {
    PELLMOOR_OBJECT(ActionDMFindToy, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<ActionDMFindToy>& t);

    float minRadius = 2.0f;
    float FOVRadius = 10.0f;

    void Awake() override;
    void SetAgentId(int id) { _agentId = id; }
    int GetAgentId() const { return _agentId; }
    // The search radius and its square.
    void SetRadius(float r);
    float GetRadiusSqr() const { return _fovRadiusSqr; }

private:
    float _fovRadiusSqr = 100.0f;
    float _minRadiusSqr = 4.0f;
    int _agentId = -1;
};

}  // namespace Pellmoor::Splashfin
