#include "bots/ActionDMFindToy.h"

#include <algorithm>
#include <cmath>

#include "match/DeathMatchAgent.h"
#include "match/ToysController.h"
#include "platform/assets/FieldTypes.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(ActionDMFindToy)

void ActionDMFindToy::Reflect(TypeBuilder<ActionDMFindToy>& t) {
    t.Field("minRadius", &ActionDMFindToy::minRadius)
        .Field("FOVRadius", &ActionDMFindToy::FOVRadius)
        .Field("toysController", &ActionDMFindToy::toysController)
        .Field("raycastWalls", &ActionDMFindToy::raycastWalls);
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
    // The toys in range, nearest first; rays are cast only until one of
    // them is in sight.
    _candidates.clear();
    for (size_t i = 0; i < own->size(); ++i) {
        Transform* toy = (*own)[i].get();
        if (!toy) continue;
        const float d = (toy->position() - origin).sqrMagnitude();
        if (d < _fovRadiusSqr && d >= _minRadiusSqr) _candidates.push_back({d, i, toy});
    }
    std::sort(_candidates.begin(), _candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.distanceSqr != b.distanceSqr ? a.distanceSqr < b.distanceSqr : a.index < b.index;
    });
    Transform* found = nullptr;
    for (const Candidate& c : _candidates) {
        if (raycastWalls && c.distanceSqr > 1e-8f) {
            const Vector3 to = c.toy->position() - origin;
            if (Physics::Raycast(origin, to, std::sqrt(c.distanceSqr), _layerMask)) continue;
        }
        found = c.toy;
        break;
    }
    _candidates.clear();
    _target = found;
    return found;
}

}  // namespace Pellmoor::Splashfin
