#include "world/UnitMovestepsController.h"

#include <cmath>

#include "platform/assets/FieldTypes.h"
#include "platform/core/Random.h"
#include "platform/math/Mathf.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(UnitMovestepsController)

void UnitMovestepsController::Reflect(TypeBuilder<UnitMovestepsController>& t) {
    t.Field("movestepsParticles", &UnitMovestepsController::movestepsParticles)
        .Field("randomDirection", &UnitMovestepsController::randomDirection)
        .Field("wakeTrail", &UnitMovestepsController::wakeTrail);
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
    // The engine's particles take their start rotation in degrees. The
    // heading is read off the forward direction (the same angle as the
    // Euler yaw, in 0 ... 360, without a full Euler decomposition).
    const Vector3 forward = transform()->forward();
    float yaw = std::atan2(forward.x, forward.z) * Mathf::Rad2Deg;
    if (yaw < 0.0f) yaw += 360.0f;
    _curve = yaw + Random::Range(-randomDirection, randomDirection);
    if (_main) _main->startRotation = {_curve, _curve};
    if (wakeTrail) {
        const float size = wakeTrail->transform()->lossyScale().x;
        wakeTrail->startWidth = _trailStartWidth * size;
        wakeTrail->endWidth = _trailEndWidth * size;
    }
}

}  // namespace Pellmoor::Splashfin
