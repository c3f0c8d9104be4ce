/*
 * Drives a local rotation from a phase that Start sets and Update advances; Start also decides
 * whether the wobble may skip its write.
 */
#include "world/SinRotationAnimation.h"

#include <cmath>

#include "platform/core/FieldTypes.h"
#include "platform/core/Presentation.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void SinRotationAnimation::Reflect(TypeBuilder<SinRotationAnimation>& t) {
    t.PELLMOOR_FIELD(amplitude)
        .PELLMOOR_FIELD(speed)
        .PELLMOOR_FIELD(randomizeStartTime);
}

void SinRotationAnimation::Start() {
    _currentTime = randomizeStartTime ? Random::Range(0.0f, 1.0f) : 0.0f;
    _cosmetic = GetComponentInChildren<Collider>(true) == nullptr;
    // A wobble that moves no collider feeds only the picture.
    SetPresentationHooks(_cosmetic ? HookUpdate : 0);
}

void SinRotationAnimation::Update() {
    // The phase moves on before the Presentation check, so a hidden wobble comes back at the angle
    // it would have reached.
    _currentTime += Time::deltaTime() * speed;
    if (_currentTime > 1.0f) _currentTime -= 1.0f;
    if (_cosmetic && !Presentation::Active()) return;
    // Replaces the local rotation instead of adding to it. With amplitude.y = 10 the y angle is 0
    // at phase 0, 10 at 0.25 and -10 at 0.75.
    transform()->SetLocalRotation(Quaternion::Euler(amplitude * std::sin(_currentTime * _2PI)));
}

}  // namespace Pellmoor::Splashfin
