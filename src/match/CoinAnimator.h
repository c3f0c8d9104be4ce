#pragma once
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Sequence.h"
#include "world/FxManagerSettings.h"

namespace Pellmoor::Platform {
class Transform;
}

namespace Pellmoor::Splashfin {

class CoinAnimatorSettings;
class DoAnimation;

// The look of an arena pickup: it pops in when it appears, plays one of
// three win animations when an agent takes it (while an optional value
// object rises higher the stronger the collector), and shrinks away when it
// is removed without a collector. Win and Disappear may destroy the pickup
// at their end, which frees its spawn point.
class CoinAnimator : public Platform::Behaviour {
    PELLMOOR_OBJECT(CoinAnimator, Platform::Behaviour)
public:
    PELLMOOR_NESTED_ENUM(CoinAnimationType, Gates = 0, Obstacle = 1, Balloon = 2)

    static constexpr float kSmallScale = 0.2f;
    static constexpr float kBalloonPopTime = 0.1f;

    static void Reflect(Platform::TypeBuilder<CoinAnimator>& t);

    Platform::Ref<Platform::Transform> targetTransform;  // the visible body
    Platform::Ref<Platform::Transform> valueTransform;   // may be empty
    Platform::Ref<CoinAnimatorSettings> settings;
    CoinAnimationType animationType = CoinAnimationType::Gates;
    std::vector<Platform::Ref<DoAnimation>> additionalAnimations;
    FxManagerSettings::FxType onDestroyFxType = FxManagerSettings::FxType::None;

    void Appear();
    void Win(int unitPower, bool destroyOnFinish);
    void Disappear(bool destroyOnFinish);
    void OnDisable() override;

private:
    float AppearDuration() const;
    float DisappearDuration() const;
    Platform::Transform* Body();
    void RiseValue(int unitPower);
    void StartAdditionalAnimations();
    void DestroyStep(bool destroyOnFinish);
    void KillRunning();

    Platform::Sequence _seq;
};

}  // namespace Pellmoor::Splashfin
