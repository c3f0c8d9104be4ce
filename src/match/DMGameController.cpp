/*
 * Drives a match through three flags: _gameStarted lets it begin once, _gameEnded halts the
 * physics-step work, and _levelEnded lets the closing sequence run once. Start builds the level,
 * OnLevelStart sets agents and timers going, and three routes lead to OnLevelEnd: an agent's
 * departure, the match timer, and the last kill. The last kill sets _gameEnded at once but leaves
 * _levelEnded clear until the finishing scene reports back. Agent id 0 is the player throughout,
 * and most references are tested before use, so a partly wired scene still runs with those parts
 * skipped.
 */
#include "match/DMGameController.h"

#include <charconv>
#include <string>

#include "core/TimerBehaviour.h"
#include "match/BotsDifficulty.h"
#include "match/DMSkinsController.h"
#include "match/DeathMatchAgent.h"
#include "match/DeathMatchAgentPower.h"
#include "match/DeathMatchController.h"
#include "match/DeathMatchRanksGenerator.h"
#include "match/DeathMatchTimer.h"
#include "match/DeathMatchUnitsSpawner.h"
#include "match/EventByTime.h"
#include "match/FinisherFightingScene.h"
#include "match/GameBalance.h"
#include "match/GameLevelMono.h"
#include "match/GridSpawner.h"
#include "match/InputReset.h"
#include "match/MatchSetupReport.h"
#include "match/MoveableBody.h"
#include "match/PowerupsController.h"
#include "match/PowerupsSpawner.h"
#include "match/SessionTimer.h"
#include "match/UnitMagnetController.h"
#include "match/ToysController.h"
#include "platform/assets/Cloner.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "progress/PlayerLevelups.h"
#include "services/AnalyticsManager.h"
#include "services/Vibrator.h"
#include "ui/DeathMatchUI.h"
#include "world/CameraFollowSetter.h"
#include "world/CameraSmoothFollowDMPower.h"
#include "world/FxManager.h"
#include "world/SceneCameraObserver.h"
#include "world/SmoothFollow.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

namespace {
// The shortest text that reads back as the same float.
std::string FloatText(float value) {
    // 32 bytes hold the shortest form of any float. to_chars writes no terminating zero, so the
    // string is built from the start and the returned end pointer.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

constexpr int kStartBoosterSpeedId = 1;
constexpr int kStartBoosterMagnetId = 2;
}  // namespace

void DMGameController::Reflect(TypeBuilder<DMGameController>& t) {
    t.PELLMOOR_FIELD(playerData).Required()
        .PELLMOOR_FIELD(gameUI).Required()
        .PELLMOOR_FIELD(playerCamera).Required()
        .PELLMOOR_FIELD(playerLevelups).Required()
        .PELLMOOR_FIELD(inputReset).Required()
        .PELLMOOR_FIELD(dmController).Required()
        .PELLMOOR_FIELD(botsDifficulty).Required()
        .PELLMOOR_FIELD(sessionTimer).Required()
        .PELLMOOR_FIELD(dmTimer).Required()
        .PELLMOOR_FIELD(gameEndTimer).Required()
        .PELLMOOR_FIELD(gameEndDelay)
        .PELLMOOR_FIELD(dmSkinsController).Required()
        .PELLMOOR_FIELD(ranksGenerator).Required()
        .PELLMOOR_FIELD(gameLevelRoot).Required()
        .PELLMOOR_FIELD(gameBalance).Required()
        .PELLMOOR_FIELD(toysController).Required()
        .PELLMOOR_FIELD(gameEndEvent)
        .PELLMOOR_FIELD(lastKillEvent).Required()
        .PELLMOOR_FIELD(spawnMath)
        .PELLMOOR_FIELD(spawnUnits)
        .PELLMOOR_FIELD(spawnToys)
        .PELLMOOR_FIELD(activateBots)
        .PELLMOOR_FIELD(alwaysMove)
        .PELLMOOR_FIELD(useBoosterOnStart)
        .Method("OnLevelStart", &DMGameController::OnLevelStart)
        .Method("OnLastKillFinish", &DMGameController::OnLastKillFinish)
        .Method("OnMatchTimerEnd", &DMGameController::OnMatchTimerEnd)
        .Method("SetUseBoosterOnStart", &DMGameController::SetUseBoosterOnStart)
        .Method("OnSkinsShopClosed", &DMGameController::OnSkinsShopClosed);
}

// Life cycle --------------------------------------------------------------------

void DMGameController::OnEnable() {
    if (lastKillEvent) lastKillEvent->Subscribe(this);
}

void DMGameController::OnDisable() {
    if (lastKillEvent) lastKillEvent->Unsubscribe(this);
    // Undoes the AddListener made in InitializeLevel, so the profile does not keep calling a
    // disabled controller.
    if (playerData) playerData->RemoveListener(this);
}

void DMGameController::Start() {
    _mainCamera = Ref<Camera>(Camera::main());
    InitializeLevel();
}

void DMGameController::OnApplicationFocus(bool hasFocus) {
    Log::Info(std::string("OnAppFocus: ") + (hasFocus ? "True" : "False"));
    AnalyticsManager::OnApplicationFocus(hasFocus);
}

// Set-up ------------------------------------------------------------------------

void DMGameController::InitializeLevel() {
    if (gameUI && FxManager::IsExists()) FxManager::Instance()->SetGameUITransform(gameUI->transform());
    if (playerData) {
        // The profile is loaded before SpawnObjects, which reads the level number and the upgrade
        // levels from it.
        playerData->LoadData();
        playerData->AddListener(this);
    } else {
        Log::Error("DMGameController: no profile (playerData) is set; level 1 is played");
    }
    Vibrator::Init();
    SpawnObjects();
    _gameEnded = false;
}

void DMGameController::SpawnObjects() {
    if (!gameBalance) {
        Log::Error("DMGameController: no level table (gameBalance) is set; no level is built");
        return;
    }
    const int levelNumber = playerData ? playerData->CurrentWin : 1;
    const GameBalance::LevelBalance* balance = gameBalance->GetLevelByIndex(levelNumber);
    if (!balance || !balance->levelTemplate) {
        Log::Error("DMGameController: the level table has no level " + std::to_string(levelNumber));
        return;
    }
    GameObject* level = Instantiate(balance->levelTemplate.get(), gameLevelRoot.get());
    // Everything below reaches the spawners and colours through this component, so a level without
    // it is given up here, before any agent or toy exists.
    _gameLevelMono = Ref<GameLevelMono>(level ? level->GetComponent<GameLevelMono>() : nullptr);
    if (!_gameLevelMono) {
        Log::Error("DMGameController: level '" + balance->levelTemplate->name() + "' has no GameLevelMono");
        return;
    }
    if (_mainCamera) _mainCamera->backgroundColor = _gameLevelMono->GetSkyColor();
    _gameLevelMono->ApplyColors(levelNumber);

    if (spawnUnits) {
        if (DeathMatchUnitsSpawner* spawner = _gameLevelMono->GetAgentsSpawner())
            spawner->Spawn(balance->playersCount);
        else
            Log::Error("DMGameController: level '" + level->name() + "' has no agents spawner");
        // Skins and ranks work on agents that already exist, so both follow the spawner. The
        // registry is told last, and only then is the player looked up under id 0.
        if (dmSkinsController) dmSkinsController->ApplySkins();
        if (ranksGenerator) ranksGenerator->GenerateRanksForBots();
        if (dmController) {
            dmController->OnAllAgentsCreated();
            if (DeathMatchAgent* player = dmController->GetAgent(0)) _player = Ref<GameObject>(player->gameObject());
        }
        if (_player) {
            if (playerCamera) {
                playerCamera->SetTarget(_player->transform());
                playerCamera->StickToTarget();
            }
            // The first application of the upgrades. Later ones come through OnPlayerDataChanged,
            // when the profile reports a level-up bought after the agent was spawned.
            ApplyPlayerLevelups();
        } else {
            Log::Error("DMGameController: no player's agent was spawned");
        }
    }

    if (spawnToys) {
        if (GridSpawner* toys = _gameLevelMono->GetToysSpawner()) {
            toys->Spawn();
            // Told only after Spawn has returned, so the controller sees the whole set of toys and
            // not a part of it.
            if (toysController) toysController->OnAllOrbsSpawn();
        }
    }
    // Both the level's own setting and this controller's switch must be on. The same switch later
    // decides whether OnLevelStart activates the periodic power-up event.
    if (balance->randomPowerups && spawnMath)
        if (PowerupsSpawner* powerups = _gameLevelMono->GetPowerupsSpawner()) powerups->Spawn(0);

    // The setter receives the parent of the camera's transform, not the camera itself, so the main
    // camera has to sit under a rig object.
    if (_player && _mainCamera)
        if (auto* setter = _player->GetComponent<CameraFollowSetter>())
            setter->SetCamera(_mainCamera->transform()->parent(), true);

    if (MatchSetupReport::IsEnabled())
        MatchSetupReport::Print(MatchSetupReport::Describe(level->name(), dmController.get(), toysController.get()));
}

void DMGameController::ApplyPlayerLevelups() {
    if (_player && playerLevelups && playerData)
        playerLevelups->ApplyLevelupsToUnit(_player.get(), playerData->GetUpgradesLevels(), false);
}

// The match -------------------------------------------------------------------------

void DMGameController::OnLevelStart() {
    // One match per scene: a second start (the gameplay screen shown again)
    // must not revive a match that has ended.
    if (_gameStarted) return;
    _gameEnded = false;
    _gameStarted = true;
    if (sessionTimer) sessionTimer->LevelStart();
    if (dmTimer) {
        dmTimer->StartTimer();
        // Set only if the timer really has time on it. Otherwise the first Update would read 0 and
        // end the match at once; with a timer that starts at 0 the match has no time limit.
        _timerRunning = dmTimer->GetCurrentTime() > 0.0f;
    }
    if (playerData) playerData->OnGameLevelStart();

    const int agents = dmController ? dmController->GetAgentsCount() : 0;
    // The player is not an enemy: with 8 agents registered, 7 is reported both as the total and as
    // the current count.
    AnalyticsManager::SetTotalEnemies(agents - 1);
    AnalyticsManager::SetCurrentEnemies(agents - 1);
    AnalyticsManager::OnLevelStart(_gameLevelMono ? _gameLevelMono->gameObject()->name() : std::string());

    if (!dmController) {
        Log::Error("DMGameController: no registry (dmController) is set");
        return;
    }
    // The registry gets its way back to this controller before the game start is announced, so an
    // agent that leaves from then on can be reported through OnAgentKill.
    dmController->SetGameController(this);
    dmController->OnGameStart();

    DeathMatchAgent* player = dmController->GetAgent(0);
    // The player's constant movement is set outside the activateBots test, so it follows
    // alwaysMove even when the bots are kept still.
    if (player)
        if (auto* body = player->GetComponent<MoveableBody>()) body->SetAlwaysMove(alwaysMove);
    if (activateBots) {
        const float delay = botsDifficulty ? botsDifficulty->GetBotsActivationTime() : 0.0f;
        // The loop walks a temporary map built from the registry's agents, so a call that adds or
        // removes an agent does not disturb the iteration. StopBots and StopMagnets do the same.
        for (const auto& [id, agent] : DeathMatchController::AgentMap(dmController->GetAgents())) {
            if (!agent) continue;
            agent->ActivateBrain(delay);
            if (auto* body = agent->GetComponent<MoveableBody>()) body->SetAlwaysMove(alwaysMove);
        }
    }
    if (spawnMath) SetPowerupsEventActive(true);
    UseBoosterOnStart();

    if (auto* observer = gameObject()->GetComponent<SceneCameraObserver>()) observer->FollowPlayer();
    if (player && playerCamera)
        if (auto* powerOffset = playerCamera->gameObject()->GetComponent<CameraSmoothFollowDMPower>())
            powerOffset->SetUnitPower(player->power.get());
}

void DMGameController::UseBoosterOnStart() {
    if (!dmController) return;
    if (useBoosterOnStart) {
        if (DeathMatchAgent* player = dmController->GetAgent(0)) {
            player->OnPowerupById(kStartBoosterSpeedId, false);
            player->OnPowerupById(kStartBoosterMagnetId, false);
        }
        // Nested in the player's test: bots get start boosters only in a match where the player
        // has them too, and only if the difficulty asks for it.
        if (botsDifficulty && botsDifficulty->GetUseBotsBoostersOnStart()) {
            for (const auto& [id, agent] : DeathMatchController::AgentMap(dmController->GetAgents())) {
                if (id == 0 || !agent) continue;
                agent->OnPowerupById(kStartBoosterSpeedId, false);
                agent->OnPowerupById(kStartBoosterMagnetId, false);
            }
        }
    }
    // Outside the booster test, since the starting power comes from the player's upgrades and is
    // due in each match.
    ApplyStartTailCount();
}

void DMGameController::ApplyStartTailCount() {
    DeathMatchAgent* player = dmController ? dmController->GetAgent(0) : nullptr;
    if (!player || !player->powerupsController || !playerData) return;
    // The upgrade's levelPower is handed over as a MathPlus power-up, so a value of 5 takes the
    // same path as a plus-5 pickup. It goes through the controller directly and not through
    // OnPowerupById.
    const int value = playerData->GetPlayerLevel(PlayerLevelups::PlayerParameterType::StartPower).levelPower;
    player->powerupsController->OnPowerupByType(PowerupsSettings::PowerupType::MathPlus, value);
}

void DMGameController::SetUseBoosterOnStart() {
    // Before the match this only raises the flag and shows the two effects; the boosters
    // themselves are given by UseBoosterOnStart when OnLevelStart runs. After the start the flag
    // is no longer read.
    useBoosterOnStart = true;
    DeathMatchAgent* player = dmController ? dmController->GetAgent(0) : nullptr;
    if (!player) return;
    player->ShowPowerupEffect(PowerupsSettings::PowerupType::Speed);
    player->ShowPowerupEffect(PowerupsSettings::PowerupType::Magnet);
}

void DMGameController::OnSkinsShopClosed() {
    if (dmSkinsController) dmSkinsController->ApplySkins();
    if (toysController) toysController->UpdateOrbsMaterial();
}

void DMGameController::OnPlayerDataChanged(PlayerData* /*data*/, PlayerData::DataType dataType, int /*amount*/) {
    if (dataType == PlayerData::DataType::PlayerLevelup) ApplyPlayerLevelups();
}

void DMGameController::FixedUpdate() {
    // Tests only the end of the match and not its start, so both calls also run in the lobby.
    // During the finishing scene and the end delay they are off.
    if (_gameEnded) return;
    if (toysController) toysController->CheckCollisions();
    if (dmController) dmController->UpdateCollisions();
}

void DMGameController::Update() {
    // The timer is polled here. _timerRunning keeps a timer that was never started, or was stopped
    // by another ending, from counting as run out.
    if (_timerRunning && dmTimer && dmTimer->GetCurrentTime() <= 0.0f) OnMatchTimerEnd();
}

void DMGameController::OnMatchTimerEnd() {
    // Cleared before the test below, so Update does not call again next frame even when this call
    // is turned away.
    _timerRunning = false;
    if (!_gameStarted || _gameEnded || _levelEnded) return;
    // Set before the registry places the survivors: if that reports agents through OnAgentKill,
    // the end branch there is skipped and cannot record a loss ahead of the OnLevelEnd(true)
    // below.
    _gameEnded = true;
    // The whistle freezes the match: nobody swims or pulls pickups in during
    // the end delay, so the places and the reward are the power at the whistle.
    StopBots();
    StopMagnets();
    if (dmController) dmController->OnGameEndByTimer();
    if (gameUI) gameUI->OnGameTimerEnd();
    OnLevelEnd(true);
}

int DMGameController::EnemiesLeft() const {
    if (!dmController) return 0;
    // Subtracts the player only while still registered: 4 agents with the player give 3 enemies,
    // and 3 agents after the player is out also give 3.
    return dmController->GetAgentsCount() - (dmController->GetAgent(0) ? 1 : 0);
}

void DMGameController::OnAgentKill(int agentId) {
    if (!dmController) return;
    bool decided = false;
    // The count is of the agents that remain. One left decides the match whoever it is; OnWinMatch
    // goes to the player only if somebody else was the one to leave.
    if (dmController->GetAgentsCount() == 1) {
        dmController->OnLastAlive();
        DeathMatchAgent* player = dmController->GetAgent(0);
        if (agentId != 0 && player) player->OnWinMatch();
        decided = true;
    }
    // The player leaving ends the match as a loss even with several agents left; another agent
    // leaving ends it as a win only when one remains. After OnLastKill has set _gameEnded this is
    // skipped, so the finishing scene keeps control of when the level ends.
    if ((agentId == 0 || decided) && !_gameEnded) {
        _gameEnded = true;
        if (playerCamera) {
            // The camera lets go of its target and is switched off, so it stays where it was while
            // the end delay runs.
            playerCamera->SetTarget(nullptr);
            playerCamera->SetEnabled(false);
        }
        OnLevelEnd(agentId != 0);
    }
    AnalyticsManager::SetCurrentEnemies(EnemiesLeft());
}

void DMGameController::OnEvent(ScriptableEvent* e) {
    // The event's integer carries the id of the killed enemy, which OnLastKill uses to find the
    // agent for the finishing scene.
    if (e && e == lastKillEvent.get()) OnLastKill(e->IntParameter);
}

// The player's kill that leaves only the player: the match stops and the
// finishing scene takes over; it calls OnLastKillFinish when it is done.
void DMGameController::OnLastKill(int enemyId) {
    if (_gameEnded) return;
    SetPowerupsEventActive(false);
    // Stops the physics-step work and closes the other endings, while _levelEnded stays false so
    // that OnLastKillFinish can still run the level end.
    _gameEnded = true;
    // The countdown stops with the last kill: time cannot run out during the finisher.
    _timerRunning = false;
    if (dmTimer) dmTimer->StopTimer();
    StopBots();
    DeathMatchAgent* enemy = dmController ? dmController->GetAgent(enemyId) : nullptr;
    if (auto* finisher = gameObject()->GetComponent<FinisherFightingScene>()) {
        finisher->SetUnits(_player.get(), enemy ? enemy->gameObject() : nullptr);
        finisher->StartAction();
    } else {
        Log::Error("DMGameController: no finishing scene on '" + gameObject()->name() +
                   "'; the level ends when OnLastKillFinish is called");
    }
    // Written as 0 and not taken from EnemiesLeft, because the killed enemy can still be
    // registered here: it was looked up by id just above.
    AnalyticsManager::SetCurrentEnemies(0);
}

void DMGameController::StopBots() {
    if (!dmController) return;
    for (const auto& [id, agent] : DeathMatchController::AgentMap(dmController->GetAgents())) {
        if (!agent) continue;
        agent->StopBrain();
        if (auto* body = agent->GetComponent<MoveableBody>()) body->SetAlwaysMove(false);
    }
}

// Goes over all registered agents, the player included, so no magnet goes on pulling after the
// whistle.
void DMGameController::StopMagnets() {
    if (!dmController) return;
    for (const auto& [id, agent] : DeathMatchController::AgentMap(dmController->GetAgents()))
        if (agent)
            if (auto* magnet = agent->GetComponent<UnitMagnetController>()) magnet->Kill();
}

void DMGameController::SetPowerupsEventActive(bool active) {
    // Looked up on each call, so a level without a spawner, or a spawner without the periodic
    // event, simply makes this do nothing.
    PowerupsSpawner* powerups = _gameLevelMono ? _gameLevelMono->GetPowerupsSpawner() : nullptr;
    if (!powerups) return;
    auto* periodic = powerups->GetComponent<EventByTime>();
    if (!periodic) return;
    if (active)
        periodic->Activate();
    else
        periodic->Deactivate();
}

void DMGameController::OnLastKillFinish() {
    _gameEnded = true;
    OnLevelEnd(true);
}

// The end ------------------------------------------------------------------------

void DMGameController::OnLevelEnd(bool playerWin) {
    if (_levelEnded) return;
    // Raised before the event and the display are called, so a listener that leads back here
    // returns at the first test.
    _levelEnded = true;
    _gameEnded = true;
    _timerRunning = false;
    // Stopped here as well for the endings that come through OnAgentKill, which leaves the
    // countdown running.
    if (dmTimer) dmTimer->StopTimer();
    _playerWin = playerWin;
    if (gameEndEvent) gameEndEvent->Invoke();
    SetPowerupsEventActive(false);
    if (sessionTimer) {
        sessionTimer->LevelEnd();
        Log::Info("Level time: " + FloatText(sessionTimer->GetLevelTime()));
    }
    if (gameUI) gameUI->OnLevelEnd(playerWin);
    if (inputReset) inputReset->ResetControls();
    if (!gameEndTimer) return;
    // The callbacks hold this reference and test it, since the controller may be gone when the
    // timer fires. With the default delay of 2 seconds the results show at 2.0 and the arena is
    // hidden at 2.5.
    Ref<DMGameController> self(this);
    gameEndTimer->StartTimer(gameEndDelay, [self] {
        if (!self) return;
        if (self->gameUI) self->gameUI->ShowLevelCompletedUI();
        // The same timer is started again from its own callback, so the second wait begins only
        // after the results screen has been asked for.
        if (self->gameEndTimer)
            self->gameEndTimer->StartTimer(kHideLevelDelay, [self] {
                if (self) self->HideLevel();
            });
    });
}

void DMGameController::HideLevel() {
    // The level root is deactivated, not destroyed, so references into the level stay valid behind
    // the results screen.
    if (gameLevelRoot) gameLevelRoot->gameObject()->SetActive(false);
}

}  // namespace Pellmoor::Splashfin
