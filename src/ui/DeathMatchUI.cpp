/*
 * Keeps one on-screen marker per agent and passes match events on to the widgets of the gameplay
 * screen. Init connects the screen to the shared controller, which from then on forwards
 * registrations, power changes and kills to it. The markers live in _agentUIs under the agent id,
 * the same key the controller uses, and LateUpdate joins the two maps by that id to move each
 * marker to its agent.
 */
#include "ui/DeathMatchUI.h"

#include <string>

#include "match/DMGameController.h"
#include "match/DeathMatchAgent.h"
#include "platform/assets/Cloner.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Presentation.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Joystick.h"
#include "ui/DeathMatchAgentUI.h"
#include "ui/DeathMatchUIController.h"
#include "ui/GameMessagesManager.h"
#include "ui/LevelProgressUI.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void DeathMatchUI::Reflect(TypeBuilder<DeathMatchUI>& t) {
    t.PELLMOOR_FIELD(userInputUI)
        .PELLMOOR_FIELD(agentUITemplate)
        .PELLMOOR_FIELD(agentsUIRoot)
        .PELLMOOR_FIELD(unitsCounter)
        .PELLMOOR_FIELD(controller)
        .PELLMOOR_FIELD(timeOutPopoup)
        .PELLMOOR_FIELD(gameMessagesManager)
        .PELLMOOR_FIELD(gameController)
        .Method("OnGameTimerEnd", &DeathMatchUI::OnGameTimerEnd)
        .Method("ShowLevelCompletedUI", &DeathMatchUI::ShowLevelCompletedUI)
        .ExecutionOrder(kExecutionOrder);
}

void DeathMatchUI::Init() {
    SingleScreen::Init();
    // A repeated Init starts from nothing: the old markers are destroyed and then rebuilt from the
    // controller's agents.
    for (auto& [id, marker] : _agentUIs)
        if (marker) Object::Destroy(marker->gameObject());
    _agentUIs.clear();
    _mainCamera = Ref<Camera>(Camera::main());
    if (!controller) {
        Log::Error("DeathMatchUI: no display controller (controller) is set");
        return;
    }
    controller->SetUI(this);
    // Agents registered before the screen was initialised get their markers now.
    for (const auto& [id, agent] : controller->GetAgents())
        if (agent) RegisterAgent(agent.get());
}

void DeathMatchUI::Show() {
    SingleScreen::Show();
    for (auto& [id, marker] : _agentUIs)
        if (marker) marker->UpdateMaterial();
    // The flag is raised before OnLevelStart, so showing the screen again, even from within that
    // call, cannot start the match twice.
    if (_levelStarted) return;
    _levelStarted = true;
    if (gameController) gameController->OnLevelStart();
}

DeathMatchAgentUI* DeathMatchUI::GetAgentUI(int agentId) const {
    auto it = _agentUIs.find(agentId);
    return it == _agentUIs.end() ? nullptr : it->second.get();
}

void DeathMatchUI::RegisterAgent(DeathMatchAgent* agent) {
    if (!agent) return;
    const int id = agent->GetAgentId();
    DeathMatchAgentUI* marker = GetAgentUI(id);
    // An id that already has a marker keeps it and is only bound to the new agent, so registering
    // twice leaves no duplicate.
    if (!marker) {
        if (!agentUITemplate) {
            Log::Error("DeathMatchUI: no marker template (agentUITemplate) is set");
            return;
        }
        Transform* parent = agentsUIRoot ? agentsUIRoot.get() : transform();
        marker = Instantiate<DeathMatchAgentUI>(agentUITemplate.get(), parent);
        if (!marker) return;
        marker->gameObject()->SetActive(true);
    }
    // The camera may have been missing when Init ran, or be gone since, so it is looked up again
    // when the handle is empty.
    if (!_mainCamera) _mainCamera = Ref<Camera>(Camera::main());
    marker->CacheCamera(_mainCamera.get());
    marker->SetAgent(agent);
    _agentUIs[id] = Ref<DeathMatchAgentUI>(marker);
    // Finds the marker through _agentUIs, so it has to come after the entry above is stored.
    OnAgentPowerChange(agent);
    marker->UpdateMaterial();
}

void DeathMatchUI::UnregisterAgent(DeathMatchAgent* agent) {
    if (!agent) return;
    auto it = _agentUIs.find(agent->GetAgentId());
    if (it == _agentUIs.end()) return;
    if (it->second) Object::Destroy(it->second->gameObject());
    // The entry goes even if its marker was already destroyed, so no empty handle stays under the
    // id.
    _agentUIs.erase(it);
}

void DeathMatchUI::OnAgentPowerChange(DeathMatchAgent* agent) {
    if (!agent) return;
    const int id = agent->GetAgentId();
    // An id of -1 counts as no agent: it is logged and no marker is touched.
    if (id == -1) {
        Log::Error("No agent with id " + std::to_string(id));
        return;
    }
    if (DeathMatchAgentUI* marker = GetAgentUI(id)) marker->UpdatePower(agent->GetPower());
}

void DeathMatchUI::OnKill(int /*winnerId*/, int loserId) {
    // Id 0 is the player, whose own defeat must not count as an opponent down. Kills are also not
    // counted while this screen is switched off.
    if (loserId != 0 && gameObject()->activeSelf() && unitsCounter) unitsCounter->OnUnitKill();
}

void DeathMatchUI::OnLevelEnd(bool /*playerWin*/) {
    if (userInputUI) userInputUI->gameObject()->SetActive(false);
}

void DeathMatchUI::OnGameTimerEnd() {
    if (timeOutPopoup) timeOutPopoup->SetActive(true);
}

void DeathMatchUI::ShowLevelCompletedUI() {
    if (gameMessagesManager) gameMessagesManager->ShowLevelCompletedUI();
}

void DeathMatchUI::UpdatePositions() {
    if (!controller) return;
    const auto& agents = controller->GetAgents();
    for (auto& [id, marker] : _agentUIs) {
        if (!marker) continue;
        auto it = agents.find(id);
        // A marker whose agent is unknown or gone stays at its last position.
        if (it == agents.end() || !it->second) continue;
        marker->UpdatePosition(it->second->GetUIPosition());
    }
}

// The markers follow the ducks on the screen only: with nothing shown they
// are left where they are.
void DeathMatchUI::LateUpdate() {
    if (Presentation::Active()) UpdatePositions();
}

}  // namespace Pellmoor::Splashfin
