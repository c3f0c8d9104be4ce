/*
 * Scans the registered agents for the nearest one in range that is weaker than the caller, using
 * squared distances throughout.
 */
#include "bots/ActionDMFindEnemy.h"

#include "match/DeathMatchAgent.h"
#include "match/DeathMatchController.h"
#include "platform/core/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void ActionDMFindEnemy::Reflect(TypeBuilder<ActionDMFindEnemy>& t) {
    t.PELLMOOR_FIELD(FOVRadius)
        .PELLMOOR_FIELD(deathMatchController);
}

Transform* ActionDMFindEnemy::FindTarget(int myId, int myPower) {
    // Cleared before the early return, so a failed search leaves no old target behind.
    _target.reset();
    DeathMatchController* registry = deathMatchController.get();
    if (!registry)
        if (auto* agent = GetComponent<DeathMatchAgent>()) registry = agent->deathMatchController.get();
    if (!registry) return nullptr;
    const Vector3 origin = transform()->position();
    // Starts as the squared radius and shrinks with each match: with a radius of 10, an agent 6
    // away lowers it from 100 to 36, and one 8 away (64) is then passed over.
    float best = _fovRadiusSqr;
    Transform* candidate = nullptr;
    for (const auto& [id, agent] : DeathMatchController::AgentMap(registry->GetAgents())) {
        if (!agent || id == myId) continue;
        const float d = (agent->transform()->position() - origin).sqrMagnitude();
        if (d <= best && agent->GetPower() < myPower) {
            candidate = agent->transform();
            best = d;
        }
    }
    _target = candidate;
    return candidate;
}

}  // namespace Pellmoor::Splashfin
