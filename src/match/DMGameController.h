#pragma once
#include "core/ScriptableEvent.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "progress/PlayerData.h"

namespace Pellmoor::Platform {
class Camera;
class GameObject;
class Transform;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

class BotsDifficulty;
class DMSkinsController;
class DeathMatchController;
class DeathMatchRanksGenerator;
class DeathMatchTimer;
class DeathMatchUI;
class GameBalance;
class GameLevelMono;
class InputReset;
class PlayerLevelups;
class SessionTimer;
class SmoothFollow;
class TimerBehaviour;
class ToysController;

// Runs one arena match from set-up to the results screen.
//
// When it starts it loads the profile, builds the level of the player's
// level number, spawns and dresses the agents, lays the toys out and deals
// them, lays the power-ups out, and waits in the lobby. Showing the gameplay
// screen starts the match (OnLevelStart). Every physics step it has the
// toys collected and then the queued collisions resolved. The registry
// reports every agent that leaves (OnAgentKill): the match ends when the
// player is out or one agent is left; the player's last kill goes to the
// finishing scene on the same object, which calls OnLastKillFinish. When
// the match timer runs out during the match, the survivors are placed by
// power and the match ends. The end raises the game-end channel, stops
// input, and after gameEndDelay asks for the results screen; half a second
// later the arena is hidden.
//
// Whichever way the match ends, the level end runs once, and once it has
// started nothing restarts the physics-step work. A new match needs a fresh
// main scene.
class DMGameController : public Platform::Behaviour,
                         public ScriptableEvent::IListener,
                         public PlayerData::IPlayerDataListener {
    PELLMOOR_OBJECT(DMGameController, Platform::Behaviour)
public:
    // Between the results screen and hiding the arena.
    static constexpr float kHideLevelDelay = 0.5f;

    static void Reflect(Platform::TypeBuilder<DMGameController>& t);

    Platform::Ref<PlayerData> playerData;
    Platform::Ref<DeathMatchUI> gameUI;
    Platform::Ref<SmoothFollow> playerCamera;
    Platform::Ref<PlayerLevelups> playerLevelups;
    Platform::Ref<InputReset> inputReset;
    Platform::Ref<DeathMatchController> dmController;
    Platform::Ref<BotsDifficulty> botsDifficulty;
    Platform::Ref<SessionTimer> sessionTimer;
    Platform::Ref<DeathMatchTimer> dmTimer;
    Platform::Ref<TimerBehaviour> gameEndTimer;
    float gameEndDelay = 2.0f;
    Platform::Ref<DMSkinsController> dmSkinsController;
    Platform::Ref<DeathMatchRanksGenerator> ranksGenerator;
    Platform::Ref<Platform::Transform> gameLevelRoot;
    Platform::Ref<GameBalance> gameBalance;
    Platform::Ref<ToysController> toysController;
    Platform::Ref<ScriptableEvent> gameEndEvent;   // may be empty
    Platform::Ref<ScriptableEvent> lastKillEvent;  // the registry's last-kill channel
    bool spawnMath = true;
    bool spawnUnits = true;
    bool spawnToys = true;
    bool activateBots = true;
    bool alwaysMove = true;
    bool useBoosterOnStart = true;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    // Toys first, then the collisions of the same step.
    void FixedUpdate() override;
    // Watches the match timer.
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;

    // Starts the match (the gameplay screen calls it when it is shown).
    void OnLevelStart();
    // The registry reports an agent that left the match.
    void OnAgentKill(int agentId);
    // The finishing scene is over: the level ends as a win.
    void OnLastKillFinish();
    // The match timer ran out: the survivors are placed by power, the
    // display shows its time-out and the level ends. Only while the match
    // runs, and only once.
    void OnMatchTimerEnd();
    // A rewarded start booster was watched in the lobby.
    void SetUseBoosterOnStart();
    void OnSkinsShopClosed();
    void OnPlayerDataChanged(PlayerData* data, PlayerData::DataType dataType, int amount) override;
    void OnEvent(ScriptableEvent* e) override;

    bool IsGameStarted() const { return _gameStarted; }
    bool IsGameEnded() const { return _gameEnded; }
    bool IsLevelEnded() const { return _levelEnded; }
    bool PlayerWon() const { return _playerWin; }
    Platform::GameObject* GetPlayer() const { return _player.get(); }
    GameLevelMono* GetGameLevel() const { return _gameLevelMono.get(); }

private:
    void InitializeLevel();
    void SpawnObjects();
    void UseBoosterOnStart();
    void ApplyStartTailCount();
    void ApplyPlayerLevelups();
    void OnLastKill(int enemyId);
    void StopBots();
    void StopMagnets();
    void SetPowerupsEventActive(bool active);
    void OnLevelEnd(bool playerWin);
    void HideLevel();
    int EnemiesLeft() const;

    Platform::Ref<Platform::GameObject> _player;
    bool _gameEnded = false;
    bool _gameStarted = false;
    Platform::Ref<GameLevelMono> _gameLevelMono;
    Platform::Ref<Platform::Camera> _mainCamera;
    // Set once the level end has run; it never runs again.
    bool _levelEnded = false;
    bool _playerWin = false;
    // The match timer was started by this match and has not run out yet.
    bool _timerRunning = false;
};

}  // namespace Pellmoor::Splashfin
