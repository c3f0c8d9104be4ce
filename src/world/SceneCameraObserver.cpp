#include "world/SceneCameraObserver.h"

#include "core/TimerBehaviour.h"
#include "platform/assets/FieldTypes.h"
#include "platform/scene/Transform.h"
#include "world/SmoothFollow.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(SceneCameraObserver)

void SceneCameraObserver::Reflect(TypeBuilder<SceneCameraObserver>& t) {
    t.Field("camSmoothFollow", &SceneCameraObserver::camSmoothFollow)
        .Field("levelOffset", &SceneCameraObserver::levelOffset)
        .Field("levelEulers", &SceneCameraObserver::levelEulers)
        .Field("focusSmoothTime", &SceneCameraObserver::focusSmoothTime)
        .Field("playerOffset", &SceneCameraObserver::playerOffset)
        .Field("playerEulers", &SceneCameraObserver::playerEulers)
        .Field("followSmoothTime", &SceneCameraObserver::followSmoothTime)
        .Field("switchTime", &SceneCameraObserver::switchTime)
        .Field("timer", &SceneCameraObserver::timer)
        .Field("onSceneFadeOut", &SceneCameraObserver::onSceneFadeOut)
        .Method("FocusOnPlayer", &SceneCameraObserver::FocusOnPlayer)
        .Method("FollowPlayer", &SceneCameraObserver::FollowPlayer);
}

void SceneCameraObserver::OnEnable() {
    if (onSceneFadeOut) onSceneFadeOut->Subscribe(this);
}

void SceneCameraObserver::OnDisable() {
    if (onSceneFadeOut) onSceneFadeOut->Unsubscribe(this);
}

void SceneCameraObserver::OnEvent(ScriptableEvent* e) {
    if (!e || e != onSceneFadeOut.get() || !timer) return;
    Ref<SceneCameraObserver> self(this);
    timer->StartTimer(switchTime, [self] {
        if (self) self->FocusOnPlayer();
    });
}

void SceneCameraObserver::FocusOnLevel(Transform* level) {
    if (!camSmoothFollow) return;
    camSmoothFollow->SetTarget(level);
    camSmoothFollow->SetOffset(levelOffset);
    camSmoothFollow->StickToTarget();
}

void SceneCameraObserver::SetPlayer(Transform* player) { _player = Ref<Transform>(player); }

// The rig's rotation smoother comes with the cameras; the rig keeps its
// authored rotation meanwhile.
void SceneCameraObserver::FocusOnPlayer() {
    if (!camSmoothFollow || !_player) return;
    camSmoothFollow->SetTarget(_player.get());
    camSmoothFollow->SetOffset(playerOffset);
    camSmoothFollow->SetSmoothTime(focusSmoothTime);
}

void SceneCameraObserver::FollowPlayer() {
    if (camSmoothFollow) camSmoothFollow->SetSmoothTime(followSmoothTime);
}

}  // namespace Pellmoor::Splashfin
