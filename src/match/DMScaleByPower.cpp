/*
 * Makes an agent's body grow and shrink in steps as its power changes. FixedUpdate rounds the
 * power down to a multiple of growPeriod and, when that step changes, starts a tween; Update moves
 * _lastLambda towards the new share of maxPower, and ApplySize turns it into scales, heights and
 * positions. _lastLambda carries the current size from one tween to the next.
 */
#include "match/DMScaleByPower.h"

#include <algorithm>
#include <string>

#include "match/DeathMatchAgentPower.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterController.h"
#include "platform/scene/Transform.h"
#include "world/VornholtGrowBone.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

namespace {
// Penner's out-back ease: overshoots the end slightly, then settles on it.
float EaseOutBack(float t) {
    // The shift makes t run from -1 to 0, which gives exactly 0 at the start and 1 at the end.
    // Halfway, at 0.5, the result is already about 1.088, past the target.
    constexpr float s = 1.70158f;
    t -= 1.0f;
    return t * t * ((s + 1.0f) * t + s) + 1.0f;
}

float EvaluateOrIdentity(const AnimationCurve& curve, float t) { return curve.length() > 0 ? curve.Evaluate(t) : t; }
}  // namespace

void DMScaleByPower::ScalableTransform::Reflect(TypeBuilder<ScalableTransform>& t) {
    t.PELLMOOR_FIELD(target)
        .PELLMOOR_FIELD(minScale)
        .PELLMOOR_FIELD(maxScale)
        .PELLMOOR_FIELD(modifyY)
        .PELLMOOR_FIELD(y);
}

void DMScaleByPower::Reflect(TypeBuilder<DMScaleByPower>& t) {
    t.PELLMOOR_FIELD(targets)
        .PELLMOOR_FIELD(characterController)
        .PELLMOOR_FIELD(characterHeight)
        .PELLMOOR_FIELD(characterCenter)
        .PELLMOOR_FIELD(uiTransform)
        .PELLMOOR_FIELD(uiY)
        .PELLMOOR_FIELD(uiValueCurve)
        .PELLMOOR_FIELD(agentPower)
        .PELLMOOR_FIELD(maxPower)
        .PELLMOOR_FIELD(valueCurve)
        .PELLMOOR_FIELD(onScaleChange)
        .PELLMOOR_FIELD(growPeriod)
        .PELLMOOR_FIELD(growBone)
        .PELLMOOR_FIELD(debug)
        .PELLMOOR_FIELD(debugPower);
}

void DMScaleByPower::ValidateSettings() {
    if (growPeriod <= 0) {
        Log::Error("DMScaleByPower '" + name() + "': growPeriod must be above 0 (" + std::to_string(growPeriod) +
                   "); using " + std::to_string(kDefaultGrowPeriod));
        growPeriod = kDefaultGrowPeriod;
    }
    if (maxPower <= 0) {
        Log::Error("DMScaleByPower '" + name() + "': maxPower must be above 0 (" + std::to_string(maxPower) +
                   "); using " + std::to_string(kDefaultMaxPower));
        maxPower = kDefaultMaxPower;
    }
}

void DMScaleByPower::Awake() { ValidateSettings(); }

void DMScaleByPower::FixedUpdate() {
    if (!agentPower) return;
    // Set by code after waking: checked again rather than divided by.
    if (growPeriod <= 0 || maxPower <= 0) ValidateSettings();
    const int p = agentPower->GetPower();
    // Integer division truncates toward zero, so the initial −1 reads as
    // step 0: nothing happens until power reaches the first step.
    if (p / growPeriod == _currentPower / growPeriod) return;
    // With a growPeriod of 10, a power of 37 is stored as 30, and nothing more happens until it
    // reaches 40 or falls below 30. Losing power starts a tween in the same way.
    _currentPower = (p / growPeriod) * growPeriod;
    StartSizeTween();
    onScaleChange.Invoke();
    if (growBone) growBone->OnBodyGrow(_currentPower);
}

void DMScaleByPower::StartSizeTween() {
    _tweening = true;
    // Starts from the size shown now, so a step reached in mid-tween bends the motion instead of
    // making it jump.
    _tweenFrom = _lastLambda;
    _tweenTo = std::clamp(static_cast<float>(_currentPower) / static_cast<float>(maxPower), 0.0f, 1.0f);
    _tweenElapsed = 0.0f;
}

void DMScaleByPower::Update() {
    if (!_tweening) return;
    _tweenElapsed += Time::deltaTime();
    const float progress = std::min(_tweenElapsed / kTweenDuration, 1.0f);
    _lastLambda = _tweenFrom + (_tweenTo - _tweenFrom) * EaseOutBack(progress);
    if (progress >= 1.0f) {
        // Set outright, so rounding in the ease leaves no error for the next tween to start from.
        _lastLambda = _tweenTo;
        _tweening = false;
    }
    ApplySize();
}

// The size stays as last applied, and the next change of step starts from there.
void DMScaleByPower::OnDisable() { _tweening = false; }

// The blends are not clamped: the ease's overshoot shows as a brief pop.
void DMScaleByPower::ApplySize() {
    // An empty curve passes the value through. The label's curve further down takes this result,
    // not the raw value, so the two curves act one after the other.
    const float lambda = EvaluateOrIdentity(valueCurve, _lastLambda);
    for (const ScalableTransform& part : targets) {
        if (!part.target) continue;
        if (part.modifyY) {
            Vector3 p = part.target->localPosition();
            // With y from 1 to 3, a lambda of 0.5 gives 2 and an overshoot of 1.05 gives 3.1. Such
            // a part is moved and keeps its scale.
            p.y = part.y.x + (part.y.y - part.y.x) * lambda;
            part.target->SetLocalPosition(p);
        } else {
            part.target->SetLocalScale(part.minScale + (part.maxScale - part.minScale) * lambda);
        }
    }
    if (characterController) {
        characterController->SetHeight(characterHeight.x + (characterHeight.y - characterHeight.x) * lambda);
        characterController->SetCenter(
            Vector3{0, characterCenter.x + (characterCenter.y - characterCenter.x) * lambda, 0});
    }
    if (uiTransform) {
        const float u = EvaluateOrIdentity(uiValueCurve, lambda);
        uiTransform->SetLocalPosition(Vector3{0, uiY.x + (uiY.y - uiY.x) * u, 0});
    }
}

}  // namespace Pellmoor::Splashfin
