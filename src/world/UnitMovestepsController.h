#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class ParticleSystem;
class TrailRenderer;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

// The wake behind a swimming agent. Every frame new wake particles are
// turned along the unit's heading, with up to ±randomDirection degrees of
// scatter. An optional foam ribbon is kept as wide as the unit is big (its
// authored widths are those of a unit of scale 1), so a grown duck leaves a
// wider wake.
class UnitMovestepsController : public Platform::Behaviour {
    PELLMOOR_OBJECT(UnitMovestepsController, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<UnitMovestepsController>& t);

    Platform::Ref<Platform::ParticleSystem> movestepsParticles;
    float randomDirection = 30.0f;  // degrees
    Platform::Ref<Platform::TrailRenderer> wakeTrail;  // may be empty

    void Start() override;
    void Update() override;

    // The start rotation (degrees) given to the wake's new particles.
    float CurrentStartRotation() const { return _curve; }

private:
    Platform::Ref<Platform::ParticleSystem> _main;
    float _curve = 0.0f;
    float _trailStartWidth = 0.0f;
    float _trailEndWidth = 0.0f;
};

}  // namespace Pellmoor::Splashfin
