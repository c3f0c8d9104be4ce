#pragma once
#include "platform/scene/Behaviour.h"

namespace Pellmoor::Splashfin {

// A figure-eight path in the local XY plane (z is kept), slowed or sped up by
// innerRadiusSpeedFactor on the crossing part.
class BernoulliLemniscateAnimation : public Platform::Behaviour {
    PELLMOOR_OBJECT(BernoulliLemniscateAnimation, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<BernoulliLemniscateAnimation>& t);

    bool animateOnStart = true;
    float yScale = 1.0f;
    float xScale = 1.0f;
    float innerRadiusSpeedFactor = 1.0f;

    bool IsAnimating() const { return _animate; }
    float GetTime() const { return _time; }

    void Start() override;
    void Update() override;

private:
    bool _animate = false;
    float _time = 0.0f;  // radians 0..2 pi
};

}  // namespace Pellmoor::Splashfin
