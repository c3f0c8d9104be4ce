#include "world/UnitMovestepsController.h"

#include "platform/core/FieldTypes.h"
#include "platform/core/Presentation.h"
#include "platform/core/Random.h"
#include "platform/math/Mathf.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void UnitMovestepsController::Reflect(TypeBuilder<UnitMovestepsController>& t) {
    t.PELLMOOR_FIELD(movestepsParticles)
        .PELLMOOR_FIELD(randomDirection)
        .PELLMOOR_FIELD(wakeTrail);
}

void UnitMovestepsController::Start() {
    _main = movestepsParticles;
    _curve = 0.0f;
    if (wakeTrail) {
        _trailStartWidth = wakeTrail->startWidth;
        _trailEndWidth = wakeTrail->endWidth;
    }
}

void UnitMovestepsController::Update() {
    // The wake is only seen. Its scatter comes from the game's random
    // sequence, so the draw is made whether or not anything is shown: a
    // headless run plays the same match as a drawn one.
    if (!Presentation::Active()) {
        Random::Range(-randomDirection, randomDirection);
        return;
    }
    // The engine's particles take their start rotation in degrees: the
    // duck's heading (its Euler yaw), read off the forward direction.
    const Vector3 forward = transform()->forward();
    const float yaw = Mathf::HeadingDegrees(forward.x, forward.z);
    _curve = yaw + Random::Range(-randomDirection, randomDirection);
    if (_main) _main->startRotation = {_curve, _curve};
    if (wakeTrail) {
        const float size = wakeTrail->transform()->lossyScale().x;
        wakeTrail->startWidth = _trailStartWidth * size;
        wakeTrail->endWidth = _trailEndWidth * size;
    }
}

}  // namespace Pellmoor::Splashfin
