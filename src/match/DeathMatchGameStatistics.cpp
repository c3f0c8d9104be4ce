/*
 * Keeps the score table of a match: a map from agent id to row, plus _lastPlace, the next place to
 * hand out from the bottom. OnAwake empties both and RegisterAgent fills them, so agents must be
 * registered before their kills, power or losses are reported. OnLose places agents while the
 * match runs, and OnLastAlive or OnGameEndByTimer settles the rows that still hold place 0.
 */
#include "match/DeathMatchGameStatistics.h"

#include <algorithm>

#include "match/DeathMatchAgent.h"
#include "match/DeathMatchAgentMaterial.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void DeathMatchGameStatistics::Reflect(TypeBuilder<DeathMatchGameStatistics>& t) {
    t.PELLMOOR_FIELD(OnUnitKill)
        .Method("OnAwake", &DeathMatchGameStatistics::OnAwake)
        .Method("OnLastAlive", &DeathMatchGameStatistics::OnLastAlive)
        .Method("OnGameEndByTimer", &DeathMatchGameStatistics::OnGameEndByTimer);
}

void DeathMatchGameStatistics::OnAwake() {
    _battleStats.clear();
    _lastPlace = 0;
}

void DeathMatchGameStatistics::RegisterAgent(DeathMatchAgent* agent) {
    if (!agent) return;
    AgentStatistics row;
    row.name = agent->GetAgentName();
    if (DeathMatchAgentMaterial* material = agent->GetAgentMaterial()) row.uiColor = material->GetAgentUIColor();
    row.rankId = agent->GetAgentRank();
    _battleStats[agent->GetAgentId()] = row;
    // One more place to give for each registration: after four agents the first knock-out gets
    // place 4 and the next one place 3.
    ++_lastPlace;
}

DeathMatchGameStatistics::AgentStatistics* DeathMatchGameStatistics::FindRow(DeathMatchAgent* agent,
                                                                            const char* operation) {
    if (!agent) return nullptr;
    auto it = _battleStats.find(agent->GetAgentId());
    if (it == _battleStats.end()) {
        Log::Error(std::string("DeathMatchGameStatistics.") + operation + ": no row for agent " +
                   std::to_string(agent->GetAgentId()));
        return nullptr;
    }
    return &it->second;
}

void DeathMatchGameStatistics::OnPowerChange(DeathMatchAgent* agent) {
    if (AgentStatistics* row = FindRow(agent, "OnPowerChange")) row->power = agent->GetPower();
}

void DeathMatchGameStatistics::OnWin(DeathMatchAgent* agent) {
    if (AgentStatistics* row = FindRow(agent, "OnWin")) ++row->kills;
}

void DeathMatchGameStatistics::OnLose(DeathMatchAgent* agent) {
    if (!agent) return;
    auto it = _battleStats.find(agent->GetAgentId());
    // A place is written once: an agent already placed keeps it.
    if (it == _battleStats.end() || it->second.place != 0) return;
    it->second.place = _lastPlace;
    --_lastPlace;
    // Raised last, so that a listener reading the table already sees the new place and the lowered
    // _lastPlace.
    OnUnitKill.Invoke();
}

void DeathMatchGameStatistics::OnLastAlive() {
    AgentStatistics* last = nullptr;
    int unplaced = 0;
    for (auto& [id, row] : _battleStats) {
        if (row.place != 0) continue;
        ++unplaced;
        last = &row;
    }
    // With two or more rows still open there is no single survivor, and the table stays as it is.
    if (unplaced == 1) last->place = 1;
}

void DeathMatchGameStatistics::OnGameEndByTimer() {
    std::vector<AgentStatistics*> alive;
    for (auto& [id, row] : _battleStats)
        if (row.place == 0) alive.push_back(&row);
    // The sort is stable and the map is walked in id order, so equal powers go to the lower id
    // first: powers 5, 9, 5 for ids 0, 1, 2 give places 2, 1, 3.
    std::stable_sort(alive.begin(), alive.end(),
                     [](const AgentStatistics* x, const AgentStatistics* y) { return CompareAgentsByPower(*x, *y); });
    for (size_t i = 0; i < alive.size(); ++i) alive[i]->place = static_cast<int>(i) + 1;
}

std::vector<int> DeathMatchGameStatistics::CollectAliveAgents() const {
    std::vector<int> ids;
    for (const auto& [id, row] : _battleStats)
        if (row.place == 0) ids.push_back(id);
    return ids;
}

}  // namespace Pellmoor::Splashfin
