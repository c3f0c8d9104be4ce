/*
 * Keeps a list of running shakes and turns their sum into one offset on the object's local
 * position and rotation. ShakeOnce only queues a shake; LateUpdate ages, sums and drops them. The
 * offset last applied is remembered and taken off before a new one goes on, so offsets do not pile
 * up from frame to frame. Disabling takes the offset off and forgets the shakes.
 */
#include "world/CameraShaker.h"

#include <algorithm>
#include <cmath>

#include "platform/core/FieldTypes.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

namespace {

Ref<CameraShaker>& InstanceRef() {
    static Ref<CameraShaker> instance;
    return instance;
}

// Smooth noise in -1..1: two sines of unrelated frequencies.
float Noise(float t, float seed) {
    // The weights 0.6 and 0.4 add up to 1, which keeps the sum within the range. At roughness 1
    // the slower sine runs one cycle per second.
    return 0.6f * std::sin(Mathf::PI * 2.0f * t + seed) + 0.4f * std::sin(Mathf::PI * 2.0f * 2.37f * t + seed * 1.7f);
}

}  // namespace

void CameraShaker::Reflect(TypeBuilder<CameraShaker>& t) {
    t.PELLMOOR_FIELD(positionInfluence)
        .PELLMOOR_FIELD(rotationInfluence);
}

CameraShaker* CameraShaker::Instance() { return InstanceRef().get(); }

void CameraShaker::OnEnable() { InstanceRef() = Ref<CameraShaker>(this); }

void CameraShaker::OnDisable() {
    Restore();
    _shakes.clear();
    // A shaker enabled later may have taken the slot, so only its holder clears it.
    if (InstanceRef().get() == this) InstanceRef() = Ref<CameraShaker>();
}

void CameraShaker::ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime) {
    Shake s;
    s.magnitude = magnitude;
    s.roughness = std::max(0.0f, roughness);
    s.fadeIn = std::max(0.0f, fadeInTime);
    s.fadeOut = std::max(0.0f, fadeOutTime);
    // One seed per axis keeps the three axes from moving in step.
    s.seed = Vector3(Random::Range(0.0f, 100.0f), Random::Range(0.0f, 100.0f), Random::Range(0.0f, 100.0f));
    _shakes.push_back(s);
}

void CameraShaker::Restore() {
    Transform* own = transform();
    own->SetLocalPosition(own->localPosition() - _appliedPosition);
    // LateUpdate multiplies the tilt in on the right, so its inverse must go on the right as well.
    own->SetLocalRotation(own->localRotation() * Quaternion::Inverse(_appliedRotation));
    _appliedPosition = Vector3::zero();
    _appliedRotation = Quaternion::identity();
}

void CameraShaker::LateUpdate() {
    if (_shakes.empty()) return;
    const float dt = Time::unscaledDeltaTime();
    Vector3 sum = Vector3::zero();
    for (Shake& s : _shakes) {
        s.age += dt;
        s.tick += dt * s.roughness;
        float amount;
        // A fadeIn of 0 skips this branch and its division. With fadeIn 0.5 and fadeOut 1, age
        // 0.25 gives 0.5 and age 1.0 gives 1 - 0.5 / 1 = 0.5.
        if (s.age < s.fadeIn)
            amount = s.age / s.fadeIn;
        else
            amount = s.fadeOut > 0.0f ? 1.0f - (s.age - s.fadeIn) / s.fadeOut : 0.0f;
        amount = Mathf::Clamp01(amount);
        sum += Vector3(Noise(s.tick, s.seed.x), Noise(s.tick, s.seed.y), Noise(s.tick, s.seed.z)) *
               (s.magnitude * amount);
    }
    std::erase_if(_shakes, [](const Shake& s) { return s.age >= s.fadeIn + s.fadeOut; });

    // Done before the empty check, so the last shake's offset comes off too.
    Restore();
    if (_shakes.empty()) return;  // the last one has ended: exactly at rest
    Transform* own = transform();
    _appliedPosition = Vector3::Scale(sum, positionInfluence);
    _appliedRotation = Quaternion::Euler(Vector3::Scale(sum, rotationInfluence));
    own->SetLocalPosition(own->localPosition() + _appliedPosition);
    own->SetLocalRotation(own->localRotation() * _appliedRotation);
}

}  // namespace Pellmoor::Splashfin
