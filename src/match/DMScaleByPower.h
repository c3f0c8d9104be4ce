#pragma once
#include <vector>

#include "platform/assets/EventList.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class CharacterController;
class Transform;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

class DeathMatchAgentPower;
class VornholtGrowBone;

// An agent's visible size, which follows its power in whole steps of
// `growPeriod`: the body parts scale or rise, the agent's capsule grows and
// the name marker's anchor moves up. A new step is animated with a short
// overshooting ease.
//
// The step check runs every physics step and costs two integer divisions;
// the size work runs only when a step is crossed.
class DMScaleByPower : public Platform::Behaviour {
    PELLMOOR_OBJECT(DMScaleByPower, Platform::Behaviour)
public:
    static constexpr int kDefaultMaxPower = 100;
    static constexpr int kDefaultGrowPeriod = 10;
    static constexpr float kTweenDuration = 0.25f;

    // A body part that scales (modifyY off) or rises (modifyY on).
    struct ScalableTransform {
        Platform::Ref<Platform::Transform> target;
        Platform::Vector3 minScale{1, 1, 1};
        Platform::Vector3 maxScale{1, 1, 1};
        bool modifyY = true;
        Platform::Vector2 y{0, 0};
        PELLMOOR_RECORD(ScalableTransform)
        static void Reflect(Platform::TypeBuilder<ScalableTransform>& t);
    };

    static void Reflect(Platform::TypeBuilder<DMScaleByPower>& t);

    std::vector<ScalableTransform> targets;
    // The capsule whose height and centre follow the size.
    Platform::Ref<Platform::CharacterController> characterController;
    // Capsule height and centre height at size 0 (x) and size 1 (y).
    Platform::Vector2 characterHeight{1, 1};
    Platform::Vector2 characterCenter{1, 3.32f};
    Platform::Ref<Platform::Transform> uiTransform;
    Platform::Vector2 uiY{0, 0};
    Platform::AnimationCurve uiValueCurve;  // empty: the size value itself
    Platform::Ref<DeathMatchAgentPower> agentPower;
    int maxPower = kDefaultMaxPower;
    Platform::AnimationCurve valueCurve;  // empty: the tweened value itself
    Platform::EventList onScaleChange;
    int growPeriod = kDefaultGrowPeriod;
    Platform::Ref<VornholtGrowBone> growBone;
    bool debug = false;
    int debugPower = 1;

    // A growPeriod or maxPower of 0 or less is refused (logged) and the
    // default kept.
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDisable() override;

    float GetTailScale() const { return 1.0f; }
    // The power rounded down to a whole step, as now shown (−1 before the
    // first step).
    int GetSteppedPower() const { return _currentPower; }
    // The size value the running animation heads for.
    float GetTargetLambda() const { return _tweenTo; }
    bool IsAnimating() const { return _tweening; }

private:
    void ValidateSettings();
    void StartSizeTween();
    void ApplySize();

    int _currentPower = -1;
    float _lastLambda = 0.0f;
    // The size animation (from, to, elapsed); runs in scaled frame time.
    bool _tweening = false;
    float _tweenFrom = 0.0f;
    float _tweenTo = 0.0f;
    float _tweenElapsed = 0.0f;
};

}  // namespace Pellmoor::Splashfin
