#pragma once
#include <map>
#include <utility>
#include <vector>

#include "match/TrackedList.h"
#include "platform/scene/Ref.h"
#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Splashfin {

class DeathMatchAgent;
class DeathMatchGameStatistics;
class DeathMatchUIController;
class DMGameController;
class NicksCollection;
class PlayerData;
class ScriptableEvent;

// The registry of the agents of one match and the place where head-on
// collisions become kills.
//
// Agents register when they are spawned (ids 0, 1, 2 … in spawn order; 0 is
// the player) and report collisions while they move; once per physics step
// the match driver asks for the queued collisions to be resolved. Agents are
// kept in ascending id order, and every walk over them relies on it. An
// agent that left is no longer listed; its id is never reused.
//
// A settings asset: it outlives the scene, so its per-match lists are
// cleared when the arena scene wakes (OnAwake, scene wiring).
class DeathMatchController : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(DeathMatchController, Platform::ScriptableObject)
public:
    // Told about every power change of any agent.
    class IDeathMatchControllerListener {
    public:
        virtual ~IDeathMatchControllerListener() = default;
        virtual void OnUnitPowerChange(DeathMatchAgent* agent) = 0;
    };

    using AgentMap = std::map<int, Platform::Ref<DeathMatchAgent>>;

    static constexpr const char* kPlayerName = "Player";

    static void Reflect(Platform::TypeBuilder<DeathMatchController>& t);

    Platform::Ref<PlayerData> playerData;
    Platform::Ref<DeathMatchUIController> uiController;  // may be empty
    Platform::Ref<NicksCollection> nicksCollection;
    Platform::Ref<DeathMatchGameStatistics> dmGameStatistics;
    // Raised when a kill involves the player; Parameter: the player won.
    Platform::Ref<ScriptableEvent> onUnitKillEvent;
    // Raised when the player makes the last kill; IntParameter: the loser.
    Platform::Ref<ScriptableEvent> onLastPlayerKillEvent;

    void OnAwake();
    // Gives the agent the next id and its name ("Player" for id 0, a random
    // bot name otherwise), and lists it.
    void RegisterAgent(DeathMatchAgent* agent);
    void RegisterListener(IDeathMatchControllerListener* listener);
    void RemoveListener(IDeathMatchControllerListener* listener);
    // Statistics rows for every agent, in id order, once all exist.
    void OnAllAgentsCreated();
    void SetGameController(DMGameController* controller);
    DMGameController* GetGameController() const { return _gameController.get(); }
    // The match starts: agent 0 takes the profile name, every agent starts.
    void OnGameStart();
    // Queues (winnerId, loserId) unless the same pair is already queued.
    void OnHeadCollision(int winnerId, int loserId);
    // Resolves the queued pairs; see the .cpp.
    void UpdateCollisions();
    void OnKill(DeathMatchAgent* winner, DeathMatchAgent* loser);
    void RemoveAgent(DeathMatchAgent* agent);
    void OnAgentPowerChange(DeathMatchAgent* agent);
    void OnLastAlive();
    // Bound in content to the end of the match timer.
    void OnGameEndByTimer();

    const AgentMap& GetAgents() const { return _agents; }
    // The registered agent with that id, or null.
    DeathMatchAgent* GetAgent(int id) const;
    // Agents still registered (and still existing).
    int GetAgentsCount() const;
    const std::vector<std::pair<int, int>>& GetQueuedCollisions() const { return _collisions; }

private:
    bool HasUI(const char* operation) const;

    TrackedList<IDeathMatchControllerListener> _listeners;
    AgentMap _agents;
    std::vector<std::pair<int, int>> _collisions;
    Platform::Ref<DMGameController> _gameController;
    // Next id to hand out: ids are never reused within a match.
    int _nextId = 0;
};

}  // namespace Pellmoor::Splashfin
