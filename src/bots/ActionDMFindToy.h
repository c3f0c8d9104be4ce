#pragma once
#include <cstddef>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Transform;
}

namespace Pellmoor::Splashfin {

class ToysController;

// A bot's finder of its own toys: the nearest toy dealt to this agent within
// the search radius but not nearer than minRadius (those are left to the
// magnet and the pickup check) that no wall hides. Grey toys are never
// targets. The search radius follows the bot's power.
//
// A toy behind a wall is skipped because a bot steers straight at its
// target: it would push into the wall until someone else took the toy.
class ActionDMFindToy : public Platform::Behaviour {
    PELLMOOR_OBJECT(ActionDMFindToy, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<ActionDMFindToy>& t);

    float minRadius = 2.0f;
    float FOVRadius = 10.0f;
    // Where the toys are dealt; when empty, the agent's own is used.
    Platform::Ref<ToysController> toysController;
    // Toys with a wall between them and the bot are passed over.
    bool raycastWalls = true;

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

    struct Candidate {
        float distanceSqr;
        Platform::Transform* toy;
    };

    float _fovRadiusSqr = 100.0f;
    float _minRadiusSqr = 4.0f;
    Platform::Ref<Platform::Transform> _target;
    int _agentId = -1;
    int _layerMask = ~0;                 // the "Wall" layer once awake
    std::vector<Candidate> _candidates;  // reused by every search
};

}  // namespace Pellmoor::Splashfin
