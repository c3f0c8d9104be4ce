/*
 * Turns reported head-on touches into kills and keeps the display, the listeners and the game
 * controller informed about the agents. OnHeadCollision only stores pairs of ids; UpdateCollisions
 * later walks them and calls OnKill, which tells the loser, then the winner, and raises an event
 * when agent 0 took part. OnAwake has to run before a match's first agent registers, because it
 * empties the lists. A missing display does not stop kills from being resolved.
 */
#include "match/DeathMatchController.h"

#include <algorithm>
#include <string>

#include "core/ScriptableEvent.h"
#include "match/DMGameController.h"
#include "match/DeathMatchAgent.h"
#include "match/DeathMatchGameStatistics.h"
#include "match/NicksCollection.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/scene/Ref.h"
#include "progress/PlayerData.h"
#include "ui/DeathMatchUIController.h"
#include "world/FxManager.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void DeathMatchController::Reflect(TypeBuilder<DeathMatchController>& t) {
    t.PELLMOOR_FIELD(playerData)
        .PELLMOOR_FIELD(uiController)
        .PELLMOOR_FIELD(nicksCollection)
        .PELLMOOR_FIELD(dmGameStatistics)
        .PELLMOOR_FIELD(onUnitKillEvent)
        .PELLMOOR_FIELD(onLastPlayerKillEvent)
        .Method("OnAwake", &DeathMatchController::OnAwake)
        .Method("OnLastAlive", &DeathMatchController::OnLastAlive)
        .Method("OnGameEndByTimer", &DeathMatchController::OnGameEndByTimer);
}

void DeathMatchController::OnAwake() {
    _collisions.clear();
    _listeners.Clear();
    _agents.clear();
    // Restarting at 0 is what makes the next match's first agent the player; without it no agent
    // would get id 0.
    _nextId = 0;
}

bool DeathMatchController::HasUI(const char* operation) const {
    if (uiController) return true;
    Log::Error(std::string("DeathMatchController.") + operation + ": no display controller (uiController) is set");
    return false;
}

void DeathMatchController::RegisterAgent(DeathMatchAgent* agent) {
    if (!agent) return;
    // The id depends on call order alone, so the player has to be registered first. Registering
    // the same agent twice would give it a second id and leave two entries for it.
    const int id = _nextId++;
    agent->SetAgentId(id);
    if (id == 0) {
        agent->SetAgentName(kPlayerName);
    } else if (nicksCollection) {
        agent->SetAgentName(nicksCollection->GetRandomNick());
    } else {
        Log::Error("DeathMatchController: no nicks collection; bot " + std::to_string(id) + " is named \"" +
                   NicksCollection::kFallbackNick + "\"");
        agent->SetAgentName(NicksCollection::kFallbackNick);
    }
    _agents[id] = Ref<DeathMatchAgent>(agent);
    // Comes last, so the display receives an agent that already has its id and name.
    if (uiController) uiController->RegisterAgent(agent);
}

void DeathMatchController::RegisterListener(IDeathMatchControllerListener* listener) { _listeners.Add(listener, false); }

void DeathMatchController::RemoveListener(IDeathMatchControllerListener* listener) { _listeners.Remove(listener); }

void DeathMatchController::OnAllAgentsCreated() {
    if (!dmGameStatistics) {
        Log::Error("DeathMatchController.OnAllAgentsCreated: no match statistics (dmGameStatistics) is set");
        return;
    }
    // Walks a copy of the map, so an agent added or removed during a call cannot invalidate the
    // loop. The handles are checked on each turn, as an agent may have ceased to exist.
    for (const auto& [id, agent] : AgentMap(_agents))
        if (agent) dmGameStatistics->RegisterAgent(agent.get());
}

void DeathMatchController::SetGameController(DMGameController* controller) {
    _gameController = Ref<DMGameController>(controller);
}

void DeathMatchController::OnGameStart() {
    // Without playerData the name given at registration stays.
    if (DeathMatchAgent* player = GetAgent(0); player && playerData) player->SetAgentName(playerData->PlayerName);
    const bool hasUI = HasUI("OnGameStart");
    for (const auto& [id, agent] : AgentMap(_agents)) {
        if (!agent) continue;
        agent->OnGameStart();
        // Announced again after its OnGameStart, when the profile name and the worn colour are in
        // place.
        if (hasUI) uiController->RegisterAgent(agent.get());
    }
}

void DeathMatchController::OnHeadCollision(int winnerId, int loserId) {
    const std::pair<int, int> pair(winnerId, loserId);
    // Both agents may report the same touch during their own moves. If agent 3 has power 8 and
    // agent 5 has power 2, each report gives (3, 5), and only the first is kept. The order inside
    // a pair matters: (5, 3) would count as a different entry.
    if (std::find(_collisions.begin(), _collisions.end(), pair) != _collisions.end()) return;
    _collisions.push_back(pair);
}

// Each queued pair, in the order queued, becomes a kill unless one of its
// agents has already left (possibly earlier in this same walk). The player's
// kill that leaves only the player goes to the finishing scene instead: the
// loser stays registered and the finisher performs the kill at the end of
// its animation. Nothing else of this step's queue is resolved after that
// hand-over, so no later pair can knock the player out during the finisher.
void DeathMatchController::UpdateCollisions() {
    std::vector<std::pair<int, int>> queue;
    // Taking the queue out first means a touch reported while kills are resolved waits for the
    // next call instead of changing the vector being walked. It also means that pairs left over
    // after the break are dropped.
    queue.swap(_collisions);
    for (const auto& [winnerId, loserId] : queue) {
        DeathMatchAgent* winner = GetAgent(winnerId);
        if (!winner) continue;
        DeathMatchAgent* loser = GetAgent(loserId);
        if (!loser) continue;
        // The display hears of the kill while both agents are still registered, and also when the
        // finisher takes over.
        if (HasUI("UpdateCollisions")) uiController->OnKill(winnerId, loserId);
        // Both agents were just found, so a count of 2 means that only they remain. With agents 0,
        // 3 and 5 and the queue (0, 3), (0, 5), the first pair sees 3 agents and is an ordinary
        // kill; once agent 3 has left, the second sees 2 and goes to the finisher.
        if (winnerId == 0 && GetAgentsCount() == 2) {
            if (onLastPlayerKillEvent) {
                // Set before Invoke, because listeners read the loser's id from the event itself.
                onLastPlayerKillEvent->IntParameter = loserId;
                onLastPlayerKillEvent->Invoke();
                break;
            }
            // Without the channel nobody runs the finisher: an ordinary kill
            // still ends the match, with the player as the winner.
            Log::Error("DeathMatchController: no last-kill channel (onLastPlayerKillEvent); the last kill is resolved at once");
        }
        OnKill(winner, loser);
    }
}

void DeathMatchController::OnKill(DeathMatchAgent* winner, DeathMatchAgent* loser) {
    if (!winner || !loser) return;
    // Both ids are read before OnLose, after which either agent may be gone.
    const int winnerId = winner->GetAgentId();
    const int loserId = loser->GetAgentId();
    // The winner is held by a checked handle: the loser's leaving may end
    // the match and reach further than this registry.
    Ref<DeathMatchAgent> winnerRef(winner);
    loser->OnLose();
    if (winnerRef) winnerRef->OnWin();
    // A kill between two bots ends here: no event and no label.
    if (winnerId != 0 && loserId != 0) return;
    if (onUnitKillEvent) {
        // False means that the player was the loser.
        onUnitKillEvent->Parameter = winnerId == 0;
        onUnitKillEvent->Invoke();
    }
    if (winnerId == 0 && winnerRef && FxManager::IsExists())
        FxManager::Instance()->SpawnGameUIEffect(FxManager::FxType::GreatLabel, winnerRef->GetUIPosition(),
                                                 Quaternion::identity());
}

void DeathMatchController::RemoveAgent(DeathMatchAgent* agent) {
    if (!agent) return;
    const int id = agent->GetAgentId();
    // Erased before the others are told, so a count taken inside OnAgentKill no longer includes
    // this agent.
    _agents.erase(id);
    if (uiController) uiController->UnregisterAgent(agent);
    if (_gameController) _gameController->OnAgentKill(id);
}

void DeathMatchController::OnAgentPowerChange(DeathMatchAgent* agent) {
    if (!agent) return;
    // Iterates over a snapshot, so a listener may register or leave while it is being told. The
    // display is updated after the listeners.
    for (IDeathMatchControllerListener* listener : _listeners.Snapshot()) listener->OnUnitPowerChange(agent);
    if (uiController) uiController->OnAgentPowerChange(agent);
}

void DeathMatchController::OnLastAlive() {
    if (dmGameStatistics) dmGameStatistics->OnLastAlive();
}

void DeathMatchController::OnGameEndByTimer() {
    if (dmGameStatistics) dmGameStatistics->OnGameEndByTimer();
}

DeathMatchAgent* DeathMatchController::GetAgent(int id) const {
    auto it = _agents.find(id);
    // The result is also null when the entry remains but its agent no longer exists, so callers
    // need just one check.
    return it == _agents.end() ? nullptr : it->second.get();
}

int DeathMatchController::GetAgentsCount() const {
    // Counts live handles instead of using the map's size: an agent destroyed without RemoveAgent
    // leaves an empty entry, which would keep the last-kill test from seeing 2.
    return static_cast<int>(
        std::count_if(_agents.begin(), _agents.end(), [](const auto& entry) { return bool(entry.second); }));
}

}  // namespace Pellmoor::Splashfin
