#pragma once
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

namespace Pellmoor::Splashfin {

// A wobble: the local rotation is Euler(amplitude x sin(phase)), `speed`
// cycles per second. A wobble with no collider under it is only ever seen,
// so while nothing is shown (Presentation) only its phase moves on.
class SinRotationAnimation : public Platform::Behaviour {
    PELLMOOR_OBJECT(SinRotationAnimation, Platform::Behaviour)
public:
    static constexpr float _2PI = 6.2831855f;

    static void Reflect(Platform::TypeBuilder<SinRotationAnimation>& t);

    Platform::Vector3 amplitude{0, 0, 0};
    float speed = 1.0f;
    bool randomizeStartTime = true;

    float GetCurrentTime() const { return _currentTime; }

    void Start() override;
    void Update() override;

private:
    float _currentTime = 0.0f;
    bool _cosmetic = true;  // no collider in the subtree
};

}  // namespace Pellmoor::Splashfin
