#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/assets/EventList.h"
#include "platform/math/Color.h"
#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Splashfin {

class DeathMatchAgent;

// The record of one match: a row per agent with its kills, its last power
// and its place. Places are handed out from the bottom as agents are knocked
// out; the last survivor gets place 1; when the match timer ends the
// survivors are ranked by power.
class DeathMatchGameStatistics : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(DeathMatchGameStatistics, Platform::ScriptableObject)
public:
    struct AgentStatistics {
        int kills = 0;
        int power = 0;  // at the agent's last power change; 0 until then
        std::string name;
        Platform::Color uiColor = Platform::Color::white();
        int place = 0;  // 0: not placed (still in the match)
        int rankId = 0;
    };

    static void Reflect(Platform::TypeBuilder<DeathMatchGameStatistics>& t);

    // Raised after every knock-out has been recorded.
    Platform::EventList OnUnitKill;

    // Clears the rows (scene wiring, when the arena scene wakes).
    void OnAwake();
    // Adds the agent's row (name, display colour, rank as they are now).
    void RegisterAgent(DeathMatchAgent* agent);
    void OnPowerChange(DeathMatchAgent* agent);
    void OnWin(DeathMatchAgent* agent);
    // The agent's place is fixed: the lowest place not yet given.
    void OnLose(DeathMatchAgent* agent);
    // With exactly one unplaced row, that row gets place 1.
    void OnLastAlive();
    // The unplaced rows get places 1, 2, 3 … by power, higher first.
    void OnGameEndByTimer();
    // Ids of the unplaced rows, in id order.
    std::vector<int> CollectAliveAgents() const;
    // Higher power first.
    static bool CompareAgentsByPower(const AgentStatistics& x, const AgentStatistics& y) { return x.power > y.power; }
    const std::map<int, AgentStatistics>& GetBattleStats() const { return _battleStats; }
    int GetLastPlace() const { return _lastPlace; }

private:
    AgentStatistics* FindRow(DeathMatchAgent* agent, const char* operation);

    int _lastPlace = 0;
    std::map<int, AgentStatistics> _battleStats;
};

}  // namespace Pellmoor::Splashfin
