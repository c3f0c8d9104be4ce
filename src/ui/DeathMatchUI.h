#pragma once
#include <map>

#include "platform/scene/Ref.h"
#include "ui/SingleScreen.h"

namespace Pellmoor::Platform {
class Camera;
class GameObject;
class Joystick;
class Transform;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

class DMGameController;
class DeathMatchAgent;
class DeathMatchAgentUI;
class DeathMatchUIController;
class GameMessagesManager;
class LevelProgressUI;

// The gameplay screen: one marker per agent that follows it (power, name,
// a plate in its colour), the opponents-left counter, and whatever counters
// the screen's layout carries (kills, countdown, power-up timers), which
// listen to the match on their own. The agent registry reaches it through
// the shared DeathMatchUIController, where it registers itself when it is
// initialised.
//
// The first showing starts the match; showing it again in the same match
// (after another screen was over it) starts nothing. At the end the match
// driver hides its joystick and, after its delay, asks for the results
// screen through it.
class DeathMatchUI : public SingleScreen {
    PELLMOOR_OBJECT(DeathMatchUI, SingleScreen)
public:
    // Markers are placed after the frame's updates, where the camera and
    // the agents have moved.
    static constexpr int kExecutionOrder = 500;

    static void Reflect(Platform::TypeBuilder<DeathMatchUI>& t);

    Platform::Ref<Platform::Joystick> userInputUI;  // hidden when the level ends
    Platform::Ref<DeathMatchAgentUI> agentUITemplate;
    Platform::Ref<Platform::Transform> agentsUIRoot;
    Platform::Ref<LevelProgressUI> unitsCounter;
    Platform::Ref<DeathMatchUIController> controller;
    Platform::Ref<Platform::GameObject> timeOutPopoup;
    Platform::Ref<GameMessagesManager> gameMessagesManager;
    Platform::Ref<DMGameController> gameController;

    ScreenType GetScreenType() const override { return ScreenType::Gameplay; }
    // Registers with the controller, takes the main camera and makes the
    // markers of the agents the controller already knows.
    void Init() override;
    // Shown; the first time, the match starts.
    void Show() override;

    void RegisterAgent(DeathMatchAgent* agent);
    void UnregisterAgent(DeathMatchAgent* agent);
    void OnAgentPowerChange(DeathMatchAgent* agent);
    void OnKill(int winnerId, int loserId);
    // The joystick widget is switched off (playerWin is not used).
    void OnLevelEnd(bool playerWin);
    // The time-out pop-up.
    void OnGameTimerEnd();
    void ShowLevelCompletedUI();
    // Every marker to its agent's label point.
    void UpdatePositions();

    void LateUpdate() override;

    DeathMatchAgentUI* GetAgentUI(int agentId) const;
    size_t AgentUICount() const { return _agentUIs.size(); }
    bool LevelStarted() const { return _levelStarted; }

private:
    std::map<int, Platform::Ref<DeathMatchAgentUI>> _agentUIs;
    Platform::Ref<Platform::Camera> _mainCamera;
    bool _levelStarted = false;
};

}  // namespace Pellmoor::Splashfin
