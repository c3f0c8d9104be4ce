#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Transform;
}

namespace Pellmoor::Splashfin {

class ActionDMFindToy;

// A bot's brain: chooses a target and steers the bot's mover toward it.
//
// The agent already talks to it (id, power, re-thinking, stopping); choosing
// targets and steering come with the bots.
class DMBotBrain : public Platform::Behaviour {
    PELLMOOR_OBJECT(DMBotBrain, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<DMBotBrain>& t);

    float thinkPeriod = 0.5f;
    Platform::Ref<ActionDMFindToy> findToy;
    float targetArriveDistance = 0.2f;
    float targetCloseCheckDSqr = 9.0f;
    float inputDumping = 0.1f;

    // Gives the id to the toy finder (it searches this agent's own toys).
    void SetAgentId(int id);
    void SetAgentPower(int power) { _agentPower = power; }
    int GetAgentPower() const { return _agentPower; }
    void Think();
    void ClearTarget() { _currentTarget.reset(); }
    // The agent calls it for every collected item: a bot heading for it
    // thinks again.
    void CheckCollectableTarget(Platform::Transform* target);
    // Stops for good: target cleared, the brain switches itself off.
    void Stop();

private:
    Platform::Ref<Platform::Transform> _currentTarget;
    int _agentPower = 0;
};

}  // namespace Pellmoor::Splashfin
