#include "bots/ActionDMFindToy.h"

#include <cstddef>
#include <cmath>

#include "match/DeathMatchAgent.h"
#include "match/ToysController.h"
#include "platform/core/FieldTypes.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void ActionDMFindToy::Reflect(TypeBuilder<ActionDMFindToy>& t) {
    t.PELLMOOR_FIELD(minRadius)
        .PELLMOOR_FIELD(FOVRadius)
        .PELLMOOR_FIELD(toysController)
        .PELLMOOR_FIELD(raycastWalls);
}

void ActionDMFindToy::Awake() {
    _layerMask = LayerMask::GetMask("Wall");
    _fovRadiusSqr = FOVRadius * FOVRadius;
    _minRadiusSqr = minRadius * minRadius;
}

void ActionDMFindToy::SetRadius(float r) {
    FOVRadius = r;
    _fovRadiusSqr = r * r;
}

ToysController* ActionDMFindToy::Toys() {
    if (toysController) return toysController.get();
    if (auto* agent = GetComponent<DeathMatchAgent>()) return agent->toysController.get();
    return nullptr;
}

Transform* ActionDMFindToy::FindTarget() {
    _target.reset();
    ToysController* toys = Toys();
    if (!toys) return nullptr;
    const ToysController::ToyList* own = toys->GetOwnedOrbs(_agentId);
    if (!own) return nullptr;
    const Vector3 origin = transform()->position();
    // The toys in range; the nearest is taken out and, while a wall hides
    // it, the next nearest (usually the first one is in sight, so this is
    // one pass and at most a few rays).
    _candidates.clear();
    for (size_t i = 0; i < own->size(); ++i) {
        Transform* toy = (*own)[i].get();
        if (!toy) continue;
        const float d = (toy->position() - origin).sqrMagnitude();
        if (d < _fovRadiusSqr && d >= _minRadiusSqr) _candidates.push_back({d, toy});
    }
    Transform* found = nullptr;
    while (!found && !_candidates.empty()) {
        // The first of equally near toys stays: the list is in toy order
        // until the first removal, and removal keeps the order.
        size_t best = 0;
        for (size_t k = 1; k < _candidates.size(); ++k)
            if (_candidates[k].distanceSqr < _candidates[best].distanceSqr) best = k;
        const Candidate c = _candidates[best];
        if (raycastWalls && c.distanceSqr > 1e-8f &&
            Physics::Raycast(origin, c.toy->position() - origin, std::sqrt(c.distanceSqr), _layerMask)) {
            _candidates.erase(_candidates.begin() + static_cast<std::ptrdiff_t>(best));
            continue;
        }
        found = c.toy;
    }
    _candidates.clear();
    _target = found;
    return found;
}

}  // namespace Pellmoor::Splashfin
