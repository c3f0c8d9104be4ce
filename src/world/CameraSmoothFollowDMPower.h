#pragma once
#include "platform/math/AnimationCurve.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Splashfin {

class DeathMatchAgentPower;
class SmoothFollow;

// Moves the camera rig's offset from the low-power offset to the high-power
// one as the followed agent grows, along an authored curve.
class CameraSmoothFollowDMPower : public Platform::Behaviour {
    PELLMOOR_OBJECT(CameraSmoothFollowDMPower, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<CameraSmoothFollowDMPower>& t);

    Platform::Ref<SmoothFollow> smoothFollow;
    Platform::Vector3 minOffset{0, 0, 0};
    Platform::Vector3 maxOffset{0, 0, 0};
    static constexpr int kDefaultMaxPower = 100;
    int maxPower = kDefaultMaxPower;  // must be above 0
    Platform::AnimationCurve valueCurve;  // empty: the power fraction itself

    void SetOffset(const Platform::Vector3& min, const Platform::Vector3& max) {
        minOffset = min;
        maxOffset = max;
    }
    void SetUnitPower(DeathMatchAgentPower* power);
    DeathMatchAgentPower* GetUnitPower() const { return _agentPower.get(); }
    const Platform::Vector3& GetCurrentOffset() const { return _offset; }

    void Awake() override;
    void Update() override;

private:
    void ValidateSettings();
    void SetTarget(float lambda);

    Platform::Vector3 _offset{0, 0, 0};
    bool _written = false;
    Platform::Ref<DeathMatchAgentPower> _agentPower;
};

}  // namespace Pellmoor::Splashfin
