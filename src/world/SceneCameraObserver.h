#pragma once
#include "core/ScriptableEvent.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Transform;
}

namespace Pellmoor::Splashfin {

class SmoothFollow;
class TimerBehaviour;

// Switches the camera rig between a view of the level (the lobby) and a
// view of the player: after the scene fader's fade-out, the rig moves to the
// player; when the match starts it follows the player more tightly.
class SceneCameraObserver : public Platform::Behaviour, public ScriptableEvent::IListener {
    PELLMOOR_OBJECT(SceneCameraObserver, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<SceneCameraObserver>& t);

    Platform::Ref<SmoothFollow> camSmoothFollow;
    Platform::Vector3 levelOffset{0, 0, 0};
    Platform::Vector3 levelEulers{0, 0, 0};  // not read
    float focusSmoothTime = 0.6f;
    Platform::Vector3 playerOffset{0, 0, 0};
    Platform::Vector3 playerEulers{0, 0, 0};
    float followSmoothTime = 0.3f;
    float switchTime = 1.0f;
    Platform::Ref<TimerBehaviour> timer;
    Platform::Ref<ScriptableEvent> onSceneFadeOut;

    void OnEnable() override;
    void OnDisable() override;
    void OnEvent(ScriptableEvent* e) override;

    void FocusOnLevel(Platform::Transform* level);
    void SetPlayer(Platform::Transform* player);
    void FocusOnPlayer();
    // The match's follow damping.
    void FollowPlayer();

private:
    Platform::Ref<Platform::Transform> _player;
};

}  // namespace Pellmoor::Splashfin
