#pragma once
#include <string>

#include "match/CoinsController.h"
#include "match/DeathMatchController.h"
#include "match/PowerupsSettings.h"
#include "match/ToysController.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class CharacterController;
class GameObject;
class Transform;
}  // namespace Pellmoor::Platform

namespace Pellmoor::TaskSystem {
class TaskManager;
}

namespace Pellmoor::Splashfin {

class DMBotBrain;
class DeathMatchAgentMaterial;
class DeathMatchAgentPower;
class DeathMatchGameStatistics;
class PowerupsController;
class UnitMagnetController;

// One duck in the arena: the player's (id 0) or a bot's (ids 1 and up). It
// ties an agent's parts together — its identity (id, name, rank, display
// colour), its power, its collection — and its fate in the match: it decides
// head-on collisions by power and reacts to a kill, won or lost.
class DeathMatchAgent : public Platform::Behaviour,
                        public DeathMatchController::IDeathMatchControllerListener,
                        public ToysController::ICollector,
                        public CoinsController::ICoinsCollector {
    PELLMOOR_OBJECT(DeathMatchAgent, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<DeathMatchAgent>& t);

    Platform::Ref<CoinsController> coinsController;
    Platform::Ref<ToysController> toysController;
    Platform::Ref<DeathMatchController> deathMatchController;
    Platform::Ref<DeathMatchAgentPower> power;
    // The capsule that moves the agent and reports its hits.
    Platform::Ref<Platform::CharacterController> characterController;
    // Point above the agent where its labels and marker are placed.
    Platform::Ref<Platform::Transform> uiPosition;
    Platform::Ref<Platform::Transform> winnerCrownPosition;
    Platform::Ref<Platform::Transform> bloodPosition;
    Platform::Ref<DMBotBrain> brain;  // empty for the player
    Platform::Ref<DeathMatchGameStatistics> gameStatistics;
    // The daily tasks the player's toys count for; may be empty.
    Platform::Ref<TaskSystem::TaskManager> taskManager;
    Platform::Ref<PowerupsController> powerupsController;
    Platform::Ref<UnitMagnetController> magnetController;  // may be empty

    // Identity.
    int GetAgentId() const { return _agentId; }
    const std::string& GetAgentName() const { return _name; }
    int GetAgentRank() const { return _rank; }
    void SetAgentName(const std::string& value) { _name = value; }
    void SetRank(int value) { _rank = value; }
    void SetAgentId(int value);
    bool IsPlayer() const { return _agentId == 0; }
    // The current power (1 when the agent has no power component).
    int GetPower() const;
    const Platform::Color& GetUIColor() const { return _uiColor; }
    // World positions of the label point, the crown point and the blood point
    // (the agent's own position when one is not set).
    Platform::Vector3 GetUIPosition() const;
    Platform::Vector3 GetWinnerCrownPosition() const;
    Platform::Vector3 GetBloodFxPosition() const;
    Platform::GameObject* GetSceneObject() override;
    // The agent's body colour component (on it or below it), or null.
    DeathMatchAgentMaterial* GetAgentMaterial() const;

    // Life cycle, in the order a match calls it.
    // Right after the agent is spawned: registers everywhere, pushes the
    // starting power, and keeps a bot's brain off until activated.
    void OnStart();
    // The display colour becomes the worn colour's.
    void OnGameStart();
    // A bot's brain is switched on `delay` seconds from now.
    void ActivateBrain(float delay);
    void StopBrain();

    // Power changes by `delta` (never below 1) and everybody is told.
    void ChangePower(int delta);
    // Takes the power-up with that id (the player hears it; only the player
    // vibrates, and only with useVibro).
    void OnPowerupById(int id, bool useVibro);
    void OnPowerup(PowerupsSettings::PowerupType powerupType, int powerupValue);
    void ShowPowerupEffect(PowerupsSettings::PowerupType powerType);

    // Collection.
    // A toy (any colour) and a grey toy were collected: the player's daily
    // tasks count them; a bot counts nothing. The task board listens here.
    void OnCollectOrb();
    void OnCollectGrayOrb();
    int GetCollectedOrbs() const { return _collectedOrbs; }
    int GetCollectedGrayOrbs() const { return _collectedGrayOrbs; }
    void OnToyCollected(Platform::Transform* collectable, Platform::Transform* collector) override;
    void OnCoinCollected(Platform::Transform* coinTransform, Platform::Transform* coinCollector) override;
    void ReleaseMagnetedTarget(Platform::Transform* target);

    // Every power change of any agent: a bot thinks again.
    void OnUnitPowerChange(DeathMatchAgent* agent) override;

    // The head-on rule for a hit reported during this agent's own move: a
    // touch with another agent queues (winner, loser) with the registry,
    // decided by power alone; a tie goes to the smaller id. Objects without
    // the agents' tag are ignored, and so is an object that carries the tag
    // but is no agent.
    void OnHeadHit(Platform::GameObject* other);
    void OnControllerColliderHit(const Platform::ControllerColliderHit& hit) override;

    // Outcome of a kill.
    void OnWin();
    void OnLose();
    void OnWinMatch();
    bool HasLost() const { return _lost; }

private:
    Platform::Vector3 PositionOf(const Platform::Ref<Platform::Transform>& point) const;

    int _agentId = -1;
    int _rank = 0;
    std::string _name;
    Platform::Color _uiColor = Platform::Color::white();
    bool _lost = false;
    int _collectedOrbs = 0;
    int _collectedGrayOrbs = 0;
};

}  // namespace Pellmoor::Splashfin
