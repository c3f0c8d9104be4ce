#pragma once
#include "core/ScriptableEvent.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Transform;
}

namespace Pellmoor::Splashfin {

class DeathMatchController;
class SmoothFollow;
class TimerBehaviour;

// Switches the camera rig between a view of the level (the lobby) and a
// view of the player: after the scene fader's fade-out, the rig moves to the
// player and turns to playerEulers; when the match starts it follows the
// player more tightly.
//
// Scene wiring: when it starts (after the match driver has built the level)
// it looks at `levelView` if one is set, and it takes the player's follow
// point from agent 0 of `dmController` when nothing called SetPlayer. A match
// that starts before the switch switches at once (a later fade-out is then
// ignored), so the rig always follows the player during play.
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
    // Scene wiring (both optional): what the lobby view looks at, and the
    // registry whose agent 0 is the player.
    Platform::Ref<Platform::Transform> levelView;
    Platform::Ref<DeathMatchController> dmController;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnEvent(ScriptableEvent* e) override;

    void FocusOnLevel(Platform::Transform* level);
    void SetPlayer(Platform::Transform* player);
    void FocusOnPlayer();
    // The match's follow damping.
    void FollowPlayer();
    bool IsOnPlayer() const { return _onPlayer; }
    bool IsFollowingPlayer() const { return _following; }

private:
    // The stored player, else agent 0's follow point.
    Platform::Transform* ResolvePlayer();

    Platform::Ref<Platform::Transform> _player;
    bool _onPlayer = false;
    bool _following = false;  // the match has started: fade-outs no longer move the rig
};

}  // namespace Pellmoor::Splashfin
