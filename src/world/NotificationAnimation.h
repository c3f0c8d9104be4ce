#pragma once
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

namespace Pellmoor::Splashfin {

// The attention loop of a notification mark: after a second it rises and
// grows, wiggles between -endEulers and endEulers, then settles back, and
// starts over for as long as it is enabled. Disabling stops it at once (its
// transform's tweens are killed); enabling starts a new cycle from where it
// stands.
class NotificationAnimation : public Platform::Behaviour {
    PELLMOOR_OBJECT(NotificationAnimation, Platform::Behaviour)
public:
    static constexpr float kStartDelay = 1.0f;
    static constexpr float kRise = 10.0f;
    static constexpr float kRiseTime = 0.75f;
    static constexpr float kGrownScale = 1.25f;
    static constexpr float kWiggleTime = 0.25f;
    static constexpr int kWiggleLoops = 3;

    static void Reflect(Platform::TypeBuilder<NotificationAnimation>& t);

    Platform::Vector3 endEulers{0, 0, 15};

    void DoAnimate();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Wiggle(float startY);
    void Settle(float startY);
};

}  // namespace Pellmoor::Splashfin
