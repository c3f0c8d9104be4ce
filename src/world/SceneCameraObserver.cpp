/*
 * Steers one SmoothFollow rig, with _onPlayer and _following as the shared state. A fade-out event
 * leads to FocusOnPlayer, at once or through the timer, while FollowPlayer may come first and then
 * closes the event path. The player is looked up only when a focus needs it.
 */
#include "world/SceneCameraObserver.h"

#include "core/TimerBehaviour.h"
#include "match/DeathMatchAgent.h"
#include "match/DeathMatchController.h"
#include "platform/core/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "world/CameraFollowSetter.h"
#include "world/SmoothFollow.h"
#include "world/SmoothRotate.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void SceneCameraObserver::Reflect(TypeBuilder<SceneCameraObserver>& t) {
    t.PELLMOOR_FIELD(camSmoothFollow)
        .PELLMOOR_FIELD(levelOffset)
        .PELLMOOR_FIELD(levelEulers)
        .PELLMOOR_FIELD(focusSmoothTime)
        .PELLMOOR_FIELD(playerOffset)
        .PELLMOOR_FIELD(playerEulers)
        .PELLMOOR_FIELD(followSmoothTime)
        .PELLMOOR_FIELD(switchTime)
        .PELLMOOR_FIELD(timer)
        .PELLMOOR_FIELD(onSceneFadeOut)
        .PELLMOOR_FIELD(levelView)
        .PELLMOOR_FIELD(dmController)
        .Method("FocusOnPlayer", &SceneCameraObserver::FocusOnPlayer)
        .Method("FollowPlayer", &SceneCameraObserver::FollowPlayer);
}

void SceneCameraObserver::Start() {
    if (levelView) FocusOnLevel(levelView.get());
}

void SceneCameraObserver::OnEnable() {
    if (onSceneFadeOut) onSceneFadeOut->Subscribe(this);
}

void SceneCameraObserver::OnDisable() {
    if (onSceneFadeOut) onSceneFadeOut->Unsubscribe(this);
}

void SceneCameraObserver::OnEvent(ScriptableEvent* e) {
    // Once _following is set a fade-out must not get through, because FocusOnPlayer would put
    // focusSmoothTime back over followSmoothTime.
    if (!e || e != onSceneFadeOut.get() || _following) return;
    if (!timer) {
        FocusOnPlayer();
        return;
    }
    // The callback runs later, so it captures a Ref and tests it before the call instead of
    // holding a bare this.
    Ref<SceneCameraObserver> self(this);
    timer->StartTimer(switchTime, [self] {
        if (self) self->FocusOnPlayer();
    });
}

void SceneCameraObserver::FocusOnLevel(Transform* level) {
    if (!camSmoothFollow) return;
    camSmoothFollow->SetTarget(level);
    camSmoothFollow->SetOffset(levelOffset);
    // Has to come after the target and offset are set, since the jump uses both; without it the
    // rig would glide in from wherever it stood.
    camSmoothFollow->StickToTarget();
    _onPlayer = false;
}

void SceneCameraObserver::SetPlayer(Transform* player) { _player = Ref<Transform>(player); }

Transform* SceneCameraObserver::ResolvePlayer() {
    // A found player is stored, so later calls skip the lookup; while agent 0 is missing, the next
    // call tries again.
    if (!_player && dmController)
        if (DeathMatchAgent* agent = dmController->GetAgent(0)) {
            auto* setter = agent->GetComponent<CameraFollowSetter>();
            // Without a CameraFollowSetter, or with its followTarget empty, the agent's own
            // transform is the follow point.
            SetPlayer(setter && setter->followTarget ? setter->followTarget.get() : agent->transform());
        }
    return _player.get();
}

// Without a player the rig stays where it is rather than lose its target.
void SceneCameraObserver::FocusOnPlayer() {
    Transform* player = ResolvePlayer();
    // Leaving here keeps _onPlayer false, so a later FollowPlayer tries the focus again.
    if (!camSmoothFollow || !player) return;
    camSmoothFollow->SetTarget(player);
    camSmoothFollow->SetOffset(playerOffset);
    camSmoothFollow->SetSmoothTime(focusSmoothTime);
    if (auto* rotate = camSmoothFollow->gameObject()->GetComponent<SmoothRotate>())
        rotate->SetTargetEulers(playerEulers);
    _onPlayer = true;
}

void SceneCameraObserver::FollowPlayer() {
    if (!camSmoothFollow) return;
    if (!_onPlayer) {
        // A switch still waiting on the timer would otherwise focus a second time during play.
        if (timer) timer->StopTimer();
        FocusOnPlayer();
    }
    // Must come after FocusOnPlayer, which sets focusSmoothTime; with the defaults the value goes
    // from 0.6 to 0.3.
    camSmoothFollow->SetSmoothTime(followSmoothTime);
    _following = true;
}

}  // namespace Pellmoor::Splashfin
