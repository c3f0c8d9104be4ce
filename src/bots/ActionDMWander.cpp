#include "bots/ActionDMWander.h"

#include <algorithm>

#include "platform/core/FieldTypes.h"
#include "platform/core/Random.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

namespace {
// Height above a candidate from which the water is looked for.
constexpr float kProbeHeight = 3.0f;
// How far down the water is looked for: a fixed length, so the probe does not
// depend on how high above the world's origin the arena lies.
constexpr float kProbeLength = 10.0f;
}  // namespace

void ActionDMWander::Reflect(TypeBuilder<ActionDMWander>& t) {
    t.PELLMOOR_FIELD(minRadius)
        .PELLMOOR_FIELD(maxRadius)
        .PELLMOOR_FIELD(maxAttempts);
}

void ActionDMWander::Awake() {
    _waterLayer = LayerMask::GetMask("Water");
    _wallsLayer = LayerMask::GetMask("Wall");
    EnsureTarget();
}

void ActionDMWander::EnsureTarget() {
    if (_wanderTarget) return;
    GameObject* go = GameObject::Create(gameObject()->name() + "_wander");
    if (go) _wanderTarget = go->transform();
}

Transform* ActionDMWander::FindTarget() {
    EnsureTarget();
    if (!_wanderTarget) return nullptr;
    const Vector3 origin = transform()->position();
    _wanderTarget->SetPosition(origin);
    const float lo = std::min(minRadius, maxRadius);
    const float hi = std::max(minRadius, maxRadius);
    for (int attempt = 0; attempt < maxAttempts; ++attempt) {
        Vector3 dir = Random::insideUnitSphere();
        dir.y = 0.0f;
        dir = dir.normalized();  // zero stays zero
        if (dir.sqrMagnitude() < 0.5f) continue;
        const float distance = Random::Range(lo, hi);
        const Vector3 candidate = origin + dir * distance;
        // Down from above the candidate.
        const Vector3 start = candidate + Vector3{0.0f, kProbeHeight, 0.0f};
        if (!Physics::Raycast(start, Vector3::down(), kProbeLength, _waterLayer)) continue;
        // A wall on the way rejects the candidate. The check reaches the
        // candidate only: in an arena ringed by walls a longer reach would
        // reject every direction.
        if (Physics::Raycast(origin, dir, distance, _wallsLayer)) continue;
        _wanderTarget->SetPosition(candidate);
        break;
    }
    return _wanderTarget.get();
}

}  // namespace Pellmoor::Splashfin
