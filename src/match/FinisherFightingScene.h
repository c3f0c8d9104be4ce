#pragma once
#include "platform/core/FieldTypes.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class GameObject;
}

namespace Pellmoor::Splashfin {

class DeathMatchUIController;
class HumanAnimator;
class ScriptableEvent;
class TimerBehaviour;

// The finishing scene of a match the player wins by the last kill: both
// agents are frozen, the player's duck performs a finishing move chosen by
// the size difference, the last bot shatters, and the match driver on the
// same object is told to end the level as a win.
//
// It runs once per scene: a second StartAction is ignored. The slow motion
// is the TimeManager on the same object (its curve ends at 0, so normal
// time is back when it finishes); all steps run in scaled time and stretch
// with it.
class FinisherFightingScene : public Platform::Behaviour {
    PELLMOOR_OBJECT(FinisherFightingScene, Platform::Behaviour)
public:
    PELLMOOR_NESTED_ENUM(ActionType, Stomp = 0, Punch = 1, Uppercut = 2)

    static constexpr float kActionDelay = 0.5f;
    static constexpr float kDeathDelay = 0.5f;
    static constexpr float kFinishDelay = 1.0f;

    static void Reflect(Platform::TypeBuilder<FinisherFightingScene>& t);

    Platform::Ref<Platform::GameObject> playerUnit;
    Platform::Ref<Platform::GameObject> enemyUnit;
    Platform::Ref<TimerBehaviour> timer;  // one on this object when empty
    Platform::Ref<DeathMatchUIController> uiController;
    Platform::Vector3 minDist{0, 0, 0};
    Platform::Vector3 maxDist{0, 0, 0};
    Platform::Ref<ScriptableEvent> cameraShakeEvent;

    // Both agents stop moving and their magnets go off.
    void SetUnits(Platform::GameObject* playerObject, Platform::GameObject* enemyObject);
    // The close-up, the slow motion and the finishing move; once only.
    void StartAction();
    void InitUnits();
    void InitAction();
    void PerformAction();
    void StartEnemyDeathEffect();
    // The move for a bot of `ratio` times the player's size.
    static ActionType ActionForRatio(float ratio);
    ActionType GetActionType() const { return _actionType; }
    bool IsRunning() const { return _running; }
    bool HasStarted() const { return _started; }

private:
    TimerBehaviour* Timer();
    void After(float seconds, void (FinisherFightingScene::*step)());
    void Finish();

    Platform::Ref<HumanAnimator> _playerAnimator;
    Platform::Ref<HumanAnimator> _enemyAnimator;
    ActionType _actionType = ActionType::Uppercut;
    bool _running = false;
    bool _started = false;
};

}  // namespace Pellmoor::Splashfin
