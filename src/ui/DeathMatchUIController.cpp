#include "ui/DeathMatchUIController.h"

#include "match/DeathMatchAgent.h"
#include "platform/assets/FieldTypes.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(DeathMatchUIController)

void DeathMatchUIController::Reflect(TypeBuilder<DeathMatchUIController>& t) {
    t.Method("OnAwake", &DeathMatchUIController::OnAwake)
        .Method("OnFinalFightingSceneStart", &DeathMatchUIController::OnFinalFightingSceneStart);
}

void DeathMatchUIController::OnAwake() { _agents.clear(); }

void DeathMatchUIController::RegisterAgent(DeathMatchAgent* agent) {
    if (!agent) return;
    _agents[agent->GetAgentId()] = Ref<DeathMatchAgent>(agent);
}

void DeathMatchUIController::UnregisterAgent(DeathMatchAgent* agent) {
    if (!agent) return;
    _agents.erase(agent->GetAgentId());
}

void DeathMatchUIController::OnAgentPowerChange(DeathMatchAgent* /*agent*/) {}

void DeathMatchUIController::OnKill(int /*winnerId*/, int /*loserId*/) {}

void DeathMatchUIController::OnFinalFightingSceneStart() {}

}  // namespace Pellmoor::Splashfin
