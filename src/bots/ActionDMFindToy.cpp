#include "bots/ActionDMFindToy.h"

#include "match/DeathMatchAgent.h"
#include "match/ToysController.h"
#include "platform/assets/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(ActionDMFindToy)

void ActionDMFindToy::Reflect(TypeBuilder<ActionDMFindToy>& t) {
    t.Field("minRadius", &ActionDMFindToy::minRadius)
        .Field("FOVRadius", &ActionDMFindToy::FOVRadius)
        .Field("toysController", &ActionDMFindToy::toysController);
}

void ActionDMFindToy::Awake() {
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
    float best = _fovRadiusSqr;
    Transform* candidate = nullptr;
    for (const auto& toy : *own) {
        if (!toy) continue;
        const float d = (toy->position() - origin).sqrMagnitude();
        if (d < best && d >= _minRadiusSqr) {
            candidate = toy.get();
            best = d;
        }
    }
    _target = candidate;
    return candidate;
}

}  // namespace Pellmoor::Splashfin
