#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class GameObject;
}

namespace Pellmoor::Splashfin {

class AdsManager;
class TimerBehaviour;

// An advert offer button: shows `normalButton` while a rewarded video is
// available and `disabledButton` otherwise, checking again every
// `updateStatePeriod` seconds until a video is available.
class RewardedVideoButton : public Platform::Behaviour {
    PELLMOOR_OBJECT(RewardedVideoButton, Platform::Behaviour)
public:
    Platform::Ref<AdsManager> adsManager;
    Platform::Ref<Platform::GameObject> normalButton;
    Platform::Ref<Platform::GameObject> disabledButton;
    float updateStatePeriod = 1.0f;
    // Counts the period; without one the button counts it itself.
    Platform::Ref<TimerBehaviour> timerBehaviour;

    static void Reflect(Platform::TypeBuilder<RewardedVideoButton>& t);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Shows the form for the current availability; keeps polling while no
    // video is available.
    void UpdateState();

private:
    float _countdown = -1.0f;
};

}  // namespace Pellmoor::Splashfin
