#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Transform;
}

namespace Pellmoor::Splashfin {

class ToysController;

// A bot's finder of its own toys: the nearest toy dealt to this agent within
// the search radius but not nearer than minRadius (those are left to the
// magnet and the pickup check). Grey toys are never targets. The search
// radius follows the bot's power.
class ActionDMFindToy : public Platform::Behaviour {
    PELLMOOR_OBJECT(ActionDMFindToy, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<ActionDMFindToy>& t);

    float minRadius = 2.0f;
    float FOVRadius = 10.0f;
    // Where the toys are dealt; when empty, the agent's own is used.
    Platform::Ref<ToysController> toysController;

    void Awake() override;
    void SetAgentId(int id) { _agentId = id; }
    int GetAgentId() const { return _agentId; }
    // The search radius and its square.
    void SetRadius(float r);
    float GetRadiusSqr() const { return _fovRadiusSqr; }
    // The nearest own toy in range (the first of equally near ones), or null.
    Platform::Transform* FindTarget();

private:
    ToysController* Toys();

    float _fovRadiusSqr = 100.0f;
    float _minRadiusSqr = 4.0f;
    Platform::Ref<Platform::Transform> _target;
    int _agentId = -1;
};

}  // namespace Pellmoor::Splashfin
