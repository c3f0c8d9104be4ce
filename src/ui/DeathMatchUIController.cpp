/*
 * Holds the agent registry for the match display and relays agent reports to the current gameplay
 * screen. Agents may register before a screen exists: they are kept in _agents, and the screen
 * reads them from there after calling SetUI.
 */
#include "ui/DeathMatchUIController.h"

#include "match/DeathMatchAgent.h"
#include "platform/core/FieldTypes.h"
#include "platform/scene/Ref.h"
#include "ui/DeathMatchUI.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void DeathMatchUIController::Reflect(TypeBuilder<DeathMatchUIController>& t) {
    t.Method("OnAwake", &DeathMatchUIController::OnAwake)
        .Method("OnFinalFightingSceneStart", &DeathMatchUIController::OnFinalFightingSceneStart);
}

void DeathMatchUIController::OnAwake() { _agents.clear(); }

void DeathMatchUIController::SetUI(DeathMatchUI* ui) { _deathMatchUI = Ref<DeathMatchUI>(ui); }

void DeathMatchUIController::RegisterAgent(DeathMatchAgent* agent) {
    if (!agent) return;
    // Stored before it is forwarded, and stored even with no screen, so a later screen can still
    // find the agent.
    _agents[agent->GetAgentId()] = Ref<DeathMatchAgent>(agent);
    if (_deathMatchUI) _deathMatchUI->RegisterAgent(agent);
}

void DeathMatchUIController::UnregisterAgent(DeathMatchAgent* agent) {
    if (!agent) return;
    // Erasing returns 0 for an unknown id, so the screen only hears about agents that were
    // registered here.
    if (_agents.erase(agent->GetAgentId()) == 0) return;
    if (_deathMatchUI) _deathMatchUI->UnregisterAgent(agent);
}

void DeathMatchUIController::OnAgentPowerChange(DeathMatchAgent* agent) {
    if (_deathMatchUI) _deathMatchUI->OnAgentPowerChange(agent);
}

void DeathMatchUIController::OnKill(int winnerId, int loserId) {
    if (_deathMatchUI) _deathMatchUI->OnKill(winnerId, loserId);
}

void DeathMatchUIController::OnFinalFightingSceneStart() {
    if (_deathMatchUI) _deathMatchUI->Hide();
}

}  // namespace Pellmoor::Splashfin
