/*
 * Plays the finishing scene as a chain of timed steps on one timer. SetUnits must come first, to
 * name and freeze the pair; StartAction then sets up camera, slow motion and display and schedules
 * PerformAction. That picks and plays the move and schedules the death effect, which in turn
 * schedules Finish. The delays add up to 2 seconds of scaled time, and _started keeps the chain
 * from being entered twice.
 */
#include "match/FinisherFightingScene.h"

#include "core/ComponentUtils.h"
#include "core/ScriptableEvent.h"
#include "core/TimerBehaviour.h"
#include "match/DMGameController.h"
#include "match/DeathMatchAgent.h"
#include "match/HumanAnimator.h"
#include "match/MoveableBody.h"
#include "match/UnitMagnetController.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "progress/TimeManager.h"
#include "ui/DeathMatchUIController.h"
#include "world/CameraSmoothFollowDMPower.h"
#include "world/UnitDeathEffect.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void FinisherFightingScene::Reflect(TypeBuilder<FinisherFightingScene>& t) {
    t.PELLMOOR_FIELD(playerUnit)
        .PELLMOOR_FIELD(enemyUnit)
        .PELLMOOR_FIELD(timer)
        .PELLMOOR_FIELD(uiController)
        .PELLMOOR_FIELD(minDist)
        .PELLMOOR_FIELD(maxDist)
        .PELLMOOR_FIELD(cameraShakeEvent);
}

namespace {
// Either component may be absent, and the other is still switched off.
void Freeze(GameObject* unit) {
    if (!unit) return;
    if (auto* body = unit->GetComponent<MoveableBody>()) body->Stop();
    if (auto* magnet = unit->GetComponent<UnitMagnetController>()) magnet->Kill();
}

// Capsule height times root scale x: the size the moves are chosen by.
float SizeOf(const GameObject* unit) {
    if (!unit) return 0.0f;
    const auto* controller = unit->GetComponent<CharacterController>();
    return (controller ? controller->height() : 0.0f) * unit->transform()->localScale().x;
}
}  // namespace

TimerBehaviour* FinisherFightingScene::Timer() {
    if (!timer) timer = Ref<TimerBehaviour>(ComponentUtils::GetComponentSafe<TimerBehaviour>(gameObject()));
    return timer.get();
}

// Each step schedules its successor only once it has fired, so the one timer never has to hold two
// waits of this scene. The step is a member pointer, called through a Ref that is tested first.
void FinisherFightingScene::After(float seconds, void (FinisherFightingScene::*step)()) {
    TimerBehaviour* t = Timer();
    if (!t) return;
    Ref<FinisherFightingScene> self(this);
    t->StartTimer(seconds, [self, step] {
        if (self) (self.get()->*step)();
    });
}

void FinisherFightingScene::SetUnits(GameObject* playerObject, GameObject* enemyObject) {
    if (_started) return;  // the running scene keeps its pair
    playerUnit = Ref<GameObject>(playerObject);
    enemyUnit = Ref<GameObject>(enemyObject);
    Freeze(playerObject);
    Freeze(enemyObject);
}

void FinisherFightingScene::StartAction() {
    if (_started) return;
    _started = true;
    _running = true;
    // The close-up needs a main camera whose parent carries the follow component; if a link is
    // missing, only the close-up is left out.
    if (Camera* main = Camera::main())
        if (Transform* rig = main->transform()->parent())
            if (auto* powerOffset = rig->gameObject()->GetComponent<CameraSmoothFollowDMPower>())
                powerOffset->SetOffset(minDist, maxDist);
    if (auto* slowMotion = GetComponent<TimeManager>()) slowMotion->DoSlomotion();
    After(kActionDelay, &FinisherFightingScene::PerformAction);
    if (uiController) uiController->OnFinalFightingSceneStart();
}

void FinisherFightingScene::InitUnits() {
    _playerAnimator = Ref<HumanAnimator>(playerUnit ? playerUnit->GetComponentInChildren<HumanAnimator>(true) : nullptr);
    _enemyAnimator = Ref<HumanAnimator>(enemyUnit ? enemyUnit->GetComponentInChildren<HumanAnimator>(true) : nullptr);
}

FinisherFightingScene::ActionType FinisherFightingScene::ActionForRatio(float ratio) {
    // Both limits are exclusive: a bot of size 3 against a player of size 4 has ratio 0.75 and
    // gets the punch, and one of size 2 has 0.5 and gets the stomp.
    if (ratio > 0.75f) return ActionType::Uppercut;
    if (ratio > 0.5f) return ActionType::Punch;
    return ActionType::Stomp;
}

void FinisherFightingScene::InitAction() {
    const float playerSize = SizeOf(playerUnit.get());
    // A player without a size, such as a missing unit or capsule, would mean dividing by zero;
    // ratio 1 stands in and leads to the uppercut.
    const float ratio = playerSize > 0.0f ? SizeOf(enemyUnit.get()) / playerSize : 1.0f;
    _actionType = ActionForRatio(ratio);
}

void FinisherFightingScene::PerformAction() {
    InitUnits();
    InitAction();
    // Without an animator no move is shown, but the death effect and the end of the match still
    // follow.
    if (_playerAnimator) {
        switch (_actionType) {
            case ActionType::Stomp: _playerAnimator->AttackStomp(); break;
            case ActionType::Punch: _playerAnimator->AttackPunch(); break;
            case ActionType::Uppercut: _playerAnimator->AttackUppercut(); break;
        }
    }
    StartEnemyDeathEffect();
}

void FinisherFightingScene::StartEnemyDeathEffect() {
    Ref<FinisherFightingScene> self(this);
    TimerBehaviour* t = Timer();
    if (!t) return;
    // The wait lets the move play for half a second before the bot shatters, the camera shakes and
    // the win is credited, all in the same callback.
    t->StartTimer(kDeathDelay, [self] {
        if (!self) return;
        FinisherFightingScene* scene = self.get();
        if (scene->enemyUnit)
            if (auto* death = scene->enemyUnit->GetComponent<UnitDeathEffect>()) death->ShowEffect(false);
        if (scene->cameraShakeEvent) {
            scene->cameraShakeEvent->Parameter = true;
            scene->cameraShakeEvent->Invoke();
        }
        if (scene->playerUnit)
            if (auto* player = scene->playerUnit->GetComponent<DeathMatchAgent>()) player->OnWin();
        scene->After(kFinishDelay, &FinisherFightingScene::Finish);
    });
}

void FinisherFightingScene::Finish() {
    // Cleared before the driver is told, so IsRunning is already false during OnLastKillFinish.
    // _started stays true, which keeps the scene from being played again.
    _running = false;
    if (auto* driver = gameObject()->GetComponent<DMGameController>()) driver->OnLastKillFinish();
    if (playerUnit)
        if (auto* player = playerUnit->GetComponent<DeathMatchAgent>()) player->OnWinMatch();
}

}  // namespace Pellmoor::Splashfin
